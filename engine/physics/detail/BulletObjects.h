#pragma once

#include "engine/physics/LayerMask.h"

class btBroadphaseProxy;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btTransform;

namespace eng {
class Collider;
class CollisionMatrix;
class Rigidbody;
}  // namespace eng

namespace eng::detail {

class PhysicsDispatcher;

// What a Bullet object stands for: its user pointer is a standalone collider or a body (its user
// index says which), its user index 2 the body it belongs to, so that pairs within one body are
// never made; how a collider or a body becomes one, and where the components' nodes put it.
class BulletObjects {
public:
    static constexpr int COLLIDER_OWNER = 1;
    static constexpr int BODY_OWNER = 2;
    static constexpr int NO_BODY = -1;

    // The collision filter group of a layer.
    static int LayerBit(int layer);
    // Whether a query on `mask` may find a collider in this Bullet object. A standalone collider
    // is filed under its own layer; a body's parts may lie on other layers than the body's, so
    // they are checked one by one.
    static bool MayHold(const btBroadphaseProxy& proxy, LayerMask mask);
    // The collider of the object or of its compound child `childIndex`; null when there is none.
    static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
    // Files a standalone collider's object in `world` under its layer's row of `matrix`, asleep.
    static void AddStandalone(Collider& collider, btDiscreteDynamicsWorld& world,
                              const PhysicsDispatcher& dispatcher, const CollisionMatrix& matrix);
    // Builds the body's compound from its parts (in creation order) and files it in `world`; a body
    // with no part touches nothing.
    static void AddBody(Rigidbody& body, btDiscreteDynamicsWorld& world, const PhysicsDispatcher& dispatcher,
                        const CollisionMatrix& matrix);
    static btTransform ColliderPose(const Collider& collider);
    static btTransform BodyPose(const Rigidbody& body);
};

}  // namespace eng::detail

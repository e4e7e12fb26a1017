#include "engine/physics/detail/BulletObjects.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsDispatcher.h"

namespace eng::detail {

int BulletObjects::LayerBit(int layer) {
    return static_cast<int>(LayerMask::Of(layer).value);
}

bool BulletObjects::MayHold(const btBroadphaseProxy& proxy, LayerMask mask) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    return object->getUserIndex() != COLLIDER_OWNER ||
           (static_cast<uint32_t>(proxy.m_collisionFilterGroup) & mask.value) != 0;
}

Collider* BulletObjects::ColliderOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == COLLIDER_OWNER)
        return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != BODY_OWNER)
        return nullptr;
    const std::vector<Collider*>& parts = static_cast<const Rigidbody*>(object.getUserPointer())->_parts;
    return childIndex >= 0 && static_cast<size_t>(childIndex) < parts.size()
               ? parts[static_cast<size_t>(childIndex)]
               : nullptr;
}

void BulletObjects::AddStandalone(Collider& collider, btDiscreteDynamicsWorld& world,
                                  const PhysicsDispatcher& dispatcher, const CollisionMatrix& matrix) {
    btCollisionObject& object = *collider._object;
    object.setCollisionShape(collider._shape.get());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (collider._isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object.setUserPointer(&collider);
    object.setUserIndex(COLLIDER_OWNER);
    object.setUserIndex2(collider._body ? collider._body->_id : NO_BODY);
    object.setWorldTransform(ColliderPose(collider));
    collider._layer = collider.GetSceneObject().Layer();
    world.addCollisionObject(&object, LayerBit(collider._layer),
                             static_cast<int>(matrix.Row(collider._layer)));
    // Asleep to Bullet, so that it skips its bounds every step: the sync updates them when it moves.
    // Sleep does not keep its pairs from being examined (see PhysicsDispatcher).
    object.forceActivationState(ISLAND_SLEEPING);
    dispatcher.MarkMoved(object);
}

void BulletObjects::AddBody(Rigidbody& body, btDiscreteDynamicsWorld& world,
                            const PhysicsDispatcher& dispatcher, const CollisionMatrix& matrix) {
    std::sort(body._parts.begin(), body._parts.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    const btTransform pose = BodyPose(body);
    const btTransform toBody = pose.inverse();
    // A fresh compound: the last one may still name shapes of colliders that are gone.
    body._compound = std::make_unique<btCompoundShape>(false);
    for (size_t i = 0; i < body._parts.size(); ++i) {
        Collider& part = *body._parts[i];
        part._partIndex = static_cast<int>(i);
        body._compound->addChildShape(toBody * ColliderPose(part), part._shape.get());
    }
    btRigidBody& rigid = *body._body;
    rigid.setCollisionShape(body._parts.empty() ? static_cast<btCollisionShape*>(body._emptyShape.get())
                                                : body._compound.get());
    body.ApplyMassProperties();
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.setUserPointer(&body);
    rigid.setUserIndex(BODY_OWNER);
    rigid.setUserIndex2(body._id);
    const bool gravity = body._settings.useGravity && !body._settings.isKinematic;
    rigid.setFlags(gravity ? rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                           : rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body._layer = body.GetSceneObject().Layer();
    // A body with no solid collider still moves (its triggers with it) but touches nothing.
    const int mask = body._parts.empty() ? 0 : static_cast<int>(matrix.Row(body._layer));
    world.addRigidBody(&rigid, LayerBit(body._layer), mask);
    dispatcher.MarkMoved(rigid);
    rigid.setGravity(gravity ? BulletMath::ToBullet(Physics::GRAVITY) : btVector3(0, 0, 0));
    // A dynamic body never sleeps unless it asks to: nothing would wake it when a static collider
    // moves away under it. A kinematic one may, once still for a while; the sync wakes it when its
    // node moves.
    if (body._settings.isKinematic) {
        rigid.forceActivationState(ACTIVE_TAG);
    } else if (body._settings.canSleep) {
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    } else {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
}

btTransform BulletObjects::ColliderPose(const Collider& collider) {
    const Node& node = collider.GetNode();
    return BulletMath::ToBullet(node.TransformPoint(collider._center), node.Rotation());
}

btTransform BulletObjects::BodyPose(const Rigidbody& body) {
    const Node& node = body.GetNode();
    return BulletMath::ToBullet(node.Position(), node.Rotation());
}

}  // namespace eng::detail

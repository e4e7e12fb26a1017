#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/PoolAllocator.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsBlocks.h"
#include "engine/physics/detail/PhysicsNodeSync.h"
#include "engine/physics/detail/PhysicsQueries.h"
#include "engine/physics/detail/SlotList.h"

class btBroadphaseInterface;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btTransform;

namespace eng {

class Node;
class PhysicsSystem;
namespace detail {
class CollisionConfiguration;
class PhysicsDispatcher;
}  // namespace detail

// The Bullet world of one scene load: every running collider, body and joint is in the active
// scene's world, added in the order in which they started running, with pairs in an order that
// only the world's own history decides and no sleeping (but for bodies that ask for it, which
// Bullet puts to sleep by the same rule every run), so that a scene run twice gives the
// same poses. A kinematic body with no solid collider is kept out of Bullet (it touches
// nothing) until it gains one or turns dynamic; its triggers stand alone as ever.
//
// Sync, before every step and query: nodes that moved since the last sync are pushed into
// Bullet (standalone colliders and kinematic bodies follow their nodes, a dynamic body whose
// node game code moved is teleported) and structural changes (colliders switched, bodies made
// kinematic, re-parenting, layers) are applied. After a step dynamic bodies write their poses
// back to their nodes, parents before children. A pair of colliders that the simulation does not
// move (static ones, triggers, kinematic bodies) is only examined again in a step after one of
// them moved: otherwise it keeps touching, or not, as it did.
class PhysicsWorld : public SceneExtension {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The active scene's world, made on first use.
    static PhysicsWorld& Active();
    // The active scene's world, or null when nothing physical has run in it.
    static PhysicsWorld* FindActive();

    // One step of `seconds`: sync, simulate, write back, then send the contact enters.
    void Step(float seconds);
    // Brings Bullet in line with the components and their nodes; see the class comment.
    void Sync();

    // Stores in `results` up to its size the running colliders overlapping the sphere on the
    // layers of `mask`, triggers included, in the colliders' creation order; returns how many.
    int OverlapSphere(glm::vec3 center, float radius, std::span<Ref<Collider>> results, LayerMask mask);
    // The first collider (triggers included) on the layers of `mask` that the ray meets within
    // `maxDistance` world units.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask);

    // Files every object anew under the project's collision matrix, at the next sync.
    void OnCollisionMatrixChanged() { _matrixChanged = true; }
    // Takes in the running physics components of `survivors` (objects kept across a scene load)
    // that no world holds.
    static void AdoptSurvivors(const Scene& survivors);

private:
    friend class Collider;
    friend class ConeTwistJoint;
    friend class Rigidbody;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Takes the collider out of Bullet at once; the next flush places it again.
    void Detach(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // Takes the colliders at and below `node` out that a body starting to run there takes over.
    void DetachTakenOver(Node& node);
    // Takes the body (and its joints) out of Bullet; the next flush rebuilds and adds it again.
    void TakeOut(Rigidbody& body);
    void Register(ConeTwistJoint& joint);
    void Unregister(ConeTwistJoint& joint);

    // Places waiting colliders, rebuilds waiting bodies and forms waiting joints, in order.
    void Flush();
    void Place(Collider& collider);
    void Rebuild(Rigidbody& body);
    // Whether the joint formed (or waits no longer).
    bool Connect(ConeTwistJoint& joint);
    void Disconnect(ConeTwistJoint& joint);
    Rigidbody* FindBody(const Node& node) const;

    void ApplyStructuralMoves();
    void Refile(btCollisionObject& object, int layer, bool collidesWithNothing);

    PhysicsSystem& _system;
    // Before Bullet's pieces: their manifolds report to it until the last is dropped.
    ContactTracker _contacts;
    std::unique_ptr<detail::CollisionConfiguration> _configuration;
    std::unique_ptr<detail::PhysicsDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    detail::PhysicsNodeSync _sync;
    detail::PhysicsQueries _queries;

    // The running pieces, in no order, and those the next flush places, rebuilds or forms, which
    // it does in the order in which they started running.
    SlotList<Collider, &Collider::_slot> _colliders;
    SlotList<Collider, &Collider::_waitingSlot> _waitingColliders;
    SlotList<Rigidbody, &Rigidbody::_slot> _bodies;
    SlotList<Rigidbody, &Rigidbody::_waitingSlot> _waitingBodies;
    SlotList<Rigidbody, &Rigidbody::_dynamicSlot> _dynamicBodies;
    SlotList<ConeTwistJoint, &ConeTwistJoint::_slot> _joints;
    SlotList<ConeTwistJoint, &ConeTwistJoint::_waitingSlot> _waitingJoints;
    uint64_t _nextOrder = 0;
    // The map's nodes come back to the physics pool when erased, so that pieces starting and
    // stopping in play allocate nothing once it has grown, in this world or the one before.
    PooledHashMap<const SceneObject*, Rigidbody*> _bodyByObject{detail::PhysicsBlocks::Pool()};
    std::vector<Collider*> _detaching;  // reused every sync, so that it allocates nothing once grown
    int _nextBodyId = 0;
    uint64_t _parentChangesSynced = 0;  // Node::ParentChanges() at the last sync
    bool _flushNeeded = false;
    bool _matrixChanged = false;
};

}  // namespace eng

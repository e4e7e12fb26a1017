#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereOverlap.h"

namespace eng {
namespace {

// Bullet keeps manifold points a little apart from each other's surface too; closer than this
// two colliders touch. Larger than the solver's resting jitter, so a body resting on another
// keeps touching it.
constexpr float CONTACT_OFFSET = 0.01f;

// What a Bullet object's user pointer is (its user index says) and which body it belongs to (user
// index 2): pairs within one body are never made.
constexpr int COLLIDER_OWNER = 1;
constexpr int BODY_OWNER = 2;
constexpr int NO_BODY = -1;

int LayerBit(int layer) {
    return static_cast<int>(LayerMask::Of(layer).value);
}

// Whether a query on `mask` may find a collider in this Bullet object. A standalone collider is
// filed under its own layer; a body's parts may lie on other layers than the body's, so they are
// checked one by one.
bool MayHold(const btBroadphaseProxy& proxy, LayerMask mask) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    return object->getUserIndex() != COLLIDER_OWNER ||
           (static_cast<uint32_t>(proxy.m_collisionFilterGroup) & mask.value) != 0;
}

int Depth(const Node& node) {
    int depth = 0;
    for (const Node* parent = node.Parent(); parent; parent = parent->Parent())
        ++depth;
    return depth;
}

}  // namespace

// Bullet asks it, every step, whether to run the narrow phase of a pair, and for every manifold
// it makes and drops; it tells the contact tracker which manifolds the step examined. A manifold
// belongs to the broadphase pair whose narrow phase made it (a body's parts have one each), so
// the manifolds of each pair are listed, linked through their handles.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, ContactTracker& contacts)
        : btCollisionDispatcher(configuration), _contacts(contacts) {
        setNearCallback(&Dispatcher::NearCallback);
    }

    // Activation is not asked: nothing sleeps. A pair that nothing moved since it was last
    // examined keeps the contact points found then.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        _needed = (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject() ||
                   a->getUserIndex3() == _step || b->getUserIndex3() == _step) &&
                  a->checkCollideWith(b) && b->checkCollideWith(a);
        return _needed;
    }

    // The manifold carries its tracker handle in a field that Bullet's own single-threaded
    // world leaves alone.
    btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override {
        btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(a, b);
        const int handle = _contacts.OpenManifold(manifold);
        manifold->m_companionIdA = handle;
        if (static_cast<size_t>(handle) >= _links.size())
            _links.resize(static_cast<size_t>(handle) + 1);
        Link& link = _links[static_cast<size_t>(handle)];
        link = {};
        if (_narrowPhase) {
            link.pair = _narrowPhasePair;
            link.listed = true;
            const auto [first, inserted] = _firstManifold.try_emplace(_narrowPhasePair, handle);
            if (!inserted) {
                link.next = first->second;
                _links[static_cast<size_t>(first->second)].previous = handle;
                first->second = handle;
            }
        }
        return manifold;
    }
    void releaseManifold(btPersistentManifold* manifold) override {
        const int handle = Handle(*manifold);
        Link& link = _links[static_cast<size_t>(handle)];
        if (link.listed) {
            if (link.previous >= 0) {
                _links[static_cast<size_t>(link.previous)].next = link.next;
            } else if (link.next >= 0) {
                _firstManifold[link.pair] = link.next;
            } else {
                _firstManifold.erase(link.pair);
            }
            if (link.next >= 0)
                _links[static_cast<size_t>(link.next)].previous = link.previous;
        }
        link = {};
        _contacts.CloseManifold(handle);
        btCollisionDispatcher::releaseManifold(manifold);
    }

    int Handle(const btPersistentManifold& manifold) const {
        ENG_ASSERT(_contacts.Manifold(manifold.m_companionIdA) == &manifold, "a manifold lost its handle");
        return manifold.m_companionIdA;
    }

    // The object moved, appeared or changed its filter since the last step.
    void MarkMoved(btCollisionObject& object) const { object.setUserIndex3(_step); }
    void BeginStep() { _examined.clear(); }
    void EndStep() { ++_step; }
    // The handles of the manifolds whose pairs this step's narrow phase ran; some may have
    // closed since.
    std::span<const int> Examined() const { return _examined; }

private:
    struct Link {
        uint64_t pair = 0;  // the broadphase pair's proxies
        int next = -1;      // the pair's other manifolds
        int previous = -1;
        bool listed = false;
    };

    static uint64_t PairKey(const btBroadphasePair& pair) {
        return static_cast<uint64_t>(static_cast<uint32_t>(pair.m_pProxy0->m_uniqueId)) << 32 |
               static_cast<uint32_t>(pair.m_pProxy1->m_uniqueId);
    }

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        auto& self = static_cast<Dispatcher&>(dispatcher);
        // Bullet asks needsCollision first (its algorithms may ask again, of the same objects).
        self._needed = false;
        self._narrowPhase = true;
        self._narrowPhasePair = PairKey(pair);
        defaultNearCallback(pair, dispatcher, info);
        self._narrowPhase = false;
        if (!self._needed)
            return;
        const auto first = self._firstManifold.find(self._narrowPhasePair);
        for (int handle = first == self._firstManifold.end() ? -1 : first->second; handle >= 0;
             handle = self._links[static_cast<size_t>(handle)].next) {
            self._examined.push_back(handle);
        }
    }

    ContactTracker& _contacts;
    int _step = 0;
    bool _needed = false;       // the last answer of needsCollision
    bool _narrowPhase = false;  // within a pair's narrow phase, which makes its manifolds
    uint64_t _narrowPhasePair = 0;
    std::vector<Link> _links;  // by handle
    BlockPool _mapNodes;
    PooledHashMap<uint64_t, int> _firstManifold{_mapNodes};
    std::vector<int> _examined;
};

// Bullet asks it for every new broadphase pair.
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
            return false;
        }
        const int bodyA = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex2();
        const int bodyB = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex2();
        return bodyA == NO_BODY || bodyA != bodyB;
    }
};

// Bullet tells it every object whose bounds meet the query's.
class PhysicsWorld::OverlapCandidates final : public btBroadphaseAabbCallback {
public:
    OverlapCandidates(LayerMask mask, std::vector<const btCollisionObject*>& found)
        : objects(found), _mask(mask) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (MayHold(*proxy, _mask))
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    std::vector<const btCollisionObject*>& objects;

private:
    LayerMask _mask;
};

class PhysicsWorld::ClosestRayHit final : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestRayHit(LayerMask mask) : _mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHold(*proxy, _mask); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // A compound reports its child's index as the triangle index.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ColliderOf(*result.m_collisionObject, child);
        if (!collider || !_mask.Contains(collider->GetSceneObject().Layer()))
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = collider;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    Collider* hit = nullptr;
    btVector3 normal{0, 0, 0};

private:
    LayerMask _mask;
};

PhysicsWorld::PhysicsWorld(Scene& /*scene*/)
    : _system(Engine::System<PhysicsSystem>()),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<Dispatcher>(_configuration.get(), _contacts)),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<PairFilter>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    // New pairs are found once a step, not on every bounds update: a query's sync then only moves bounds.
    static_cast<btDbvtBroadphase&>(*_broadphase).m_deferedcollide = true;
    _world->setGravity(BulletMath::ToBullet(Physics::GRAVITY));
    // The pair cache's order follows from the order of the world's operations and the proxies'
    // numbers, which count up from the world's start: the same in every run without Bullet
    // sorting a copy of every pair each step.
    _world->getDispatchInfo().m_deterministicOverlappingPairs = false;
    _world->setForceUpdateAllAabbs(false);
    // Push overlapping bodies apart by moving them, never by speeding them up: Bullet's default
    // turns a shallow overlap into velocity, and a body that hits a wall bounces off it.
    _world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

PhysicsWorld::~PhysicsWorld() {
    // Objects kept across a scene load outlive this world: their Bullet objects must leave it first.
    while (!_joints.empty())
        Unregister(*_joints.back());
    while (!_colliders.empty())
        Unregister(*_colliders.back());
    while (!_bodies.empty())
        Unregister(*_bodies.back());
}

PhysicsWorld& PhysicsWorld::Active() {
    return SceneManager::ActiveScene().Extension<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::FindActive() {
    return SceneManager::ActiveScene().FindExtension<PhysicsWorld>();
}

void PhysicsWorld::Step(float seconds) {
    Sync();
    _dispatcher->BeginStep();
    _world->stepSimulation(seconds, 0);
    _dispatcher->EndStep();
    WriteBackDynamicBodies();
    PushMovedNodes(false);
    Node::ClearMovedWatched();
    CollectContacts();
    _contacts.Dispatch();
}

void PhysicsWorld::Sync() {
    ApplyStructuralMoves();
    Flush();
    PushMovedNodes(true);
    Node::ClearMovedWatched();
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::span<Ref<Collider>> results,
                                LayerMask mask) {
    Sync();
    const btVector3 query = BulletMath::ToBullet(center);
    const btVector3 reach(radius, radius, radius);
    _queryObjects.clear();
    OverlapCandidates candidates(mask, _queryObjects);
    _broadphase->aabbTest(query - reach, query + reach, candidates);
    std::vector<Collider*>& found = _queryFound;
    found.clear();
    const auto consider = [&](Collider* collider, const btCollisionShape& shape, const btTransform& pose) {
        if (collider && mask.Contains(collider->GetSceneObject().Layer()) &&
            SphereOverlap::Touches(shape, pose, query, radius)) {
            found.push_back(collider);
        }
    };
    for (const btCollisionObject* object : candidates.objects) {
        const btCollisionShape& shape = *object->getCollisionShape();
        if (object->getUserIndex() == COLLIDER_OWNER) {
            consider(ColliderOf(*object, 0), shape, object->getWorldTransform());
        } else if (shape.isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                consider(ColliderOf(*object, i), *compound.getChildShape(i),
                         object->getWorldTransform() * compound.getChildTransform(i));
            }
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    const size_t stored = std::min(found.size(), results.size());
    for (size_t i = 0; i < stored; ++i)
        results[i] = Ref<Collider>(found[i]);
    return static_cast<int>(stored);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    Sync();
    const btVector3 from = BulletMath::ToBullet(ray.origin);
    const btVector3 to = BulletMath::ToBullet(ray.GetPoint(maxDistance));
    ClosestRayHit callback(mask);
    _world->rayTest(from, to, callback);
    if (!callback.hit)
        return std::nullopt;
    const float fraction = callback.m_closestHitFraction;
    return RaycastHit{Ref<Collider>(callback.hit), BulletMath::ToGlm(from.lerp(to, fraction)),
                      BulletMath::ToGlm(callback.normal.normalized()), fraction * maxDistance};
}

void PhysicsWorld::AdoptSurvivors(const Scene& survivors) {
    for (SceneObject* object : survivors.Objects()) {
        for (const auto& component : object->Components()) {
            if (!component->IsActiveAndEnabled())
                continue;
            if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && !collider->_world) {
                Active().Register(*collider);
            } else if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && !body->_world) {
                Active().Register(*body);
            } else if (auto* joint = dynamic_cast<ConeTwistJoint*>(component.get());
                       joint && !joint->_world) {
                Active().Register(*joint);
            }
        }
    }
}

void PhysicsWorld::Register(Collider& collider) {
    collider._world = this;
    collider._order = _nextOrder++;
    _colliders.Add(collider);
    _waitingColliders.Add(collider);
    _flushNeeded = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    Detach(collider);
    _waitingColliders.Remove(collider);
    _colliders.Remove(collider);
    _contacts.Forget(collider);
    collider._world = nullptr;
}

void PhysicsWorld::Detach(Collider& collider) {
    if (collider._placement != Collider::Placement::None)
        Unwatch(collider.GetNode(), &collider, nullptr);
    if (collider._placement == Collider::Placement::Standalone) {
        _world->removeCollisionObject(collider._object.get());
        if (collider._body)
            std::erase(collider._body->_triggers, &collider);
    } else if (collider._placement == Collider::Placement::BodyPart) {
        std::erase(collider._body->_parts, &collider);
        TakeOut(*collider._body);
    }
    collider._placement = Collider::Placement::None;
    collider._body = nullptr;
    collider._partIndex = -1;
    _waitingColliders.Include(collider);
    _flushNeeded = true;
}

void PhysicsWorld::Register(Rigidbody& body) {
    body._world = this;
    body._id = _nextBodyId++;
    _bodies.Add(body);
    _waitingBodies.Add(body);
    _bodyByObject.try_emplace(&body.GetSceneObject(), &body);
    DetachTakenOver(body.GetNode());
    _flushNeeded = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    TakeOut(body);
    while (!body._parts.empty())
        Detach(*body._parts.back());
    while (!body._triggers.empty())
        Detach(*body._triggers.back());
    _waitingBodies.Remove(body);
    _bodies.Remove(body);
    if (const auto it = _bodyByObject.find(&body.GetSceneObject());
        it != _bodyByObject.end() && it->second == &body) {
        _bodyByObject.erase(it);
    }
    body._world = nullptr;
}

void PhysicsWorld::DetachTakenOver(Node& node) {
    for (const auto& component : node.Owner().Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->_world == this && collider->_placement != Collider::Placement::None &&
            FindBody(node) != collider->_body) {
            Detach(*collider);
        }
    }
    for (Node* child : node.Children())
        DetachTakenOver(*child);
}

void PhysicsWorld::TakeOut(Rigidbody& body) {
    if (body._inWorld) {
        while (!body._joints.empty())
            Disconnect(*body._joints.back());
        _world->removeRigidBody(body._body.get());
        body._inWorld = false;
        _dynamicBodies.Remove(body);
        Unwatch(body.GetNode(), nullptr, &body);
    }
    body._parked = false;
    _waitingBodies.Include(body);
    _flushNeeded = true;
}

void PhysicsWorld::Register(ConeTwistJoint& joint) {
    joint._world = this;
    joint._order = _nextOrder++;
    _joints.Add(joint);
    _waitingJoints.Add(joint);
    _flushNeeded = true;
}

void PhysicsWorld::Unregister(ConeTwistJoint& joint) {
    Disconnect(joint);
    _waitingJoints.Remove(joint);
    _joints.Remove(joint);
    joint._world = nullptr;
}

void PhysicsWorld::Flush() {
    if (!_flushNeeded)
        return;
    _waitingColliders.SortAndRemoveIf([](const Collider* a, const Collider* b) { return a->_order < b->_order; },
                                      [this](Collider& collider) {
                                          Place(collider);
                                          return true;
                                      });
    _waitingBodies.SortAndRemoveIf([](const Rigidbody* a, const Rigidbody* b) { return a->_id < b->_id; },
                                   [this](Rigidbody& body) {
                                       Rebuild(body);
                                       return true;
                                   });
    // A joint still waiting for its bodies is tried again when they are rebuilt, which asks for a flush.
    _waitingJoints.SortAndRemoveIf(
        [](const ConeTwistJoint* a, const ConeTwistJoint* b) { return a->_order < b->_order; },
        [this](ConeTwistJoint& joint) { return Connect(joint); });
    _flushNeeded = false;
}

void PhysicsWorld::Place(Collider& collider) {
    const Node& node = collider.GetNode();
    const glm::vec3 scale = glm::abs(node.LossyScale());
    if (!collider._shape || collider._shapeScale != scale) {
        collider._shape = collider.MakeShape(scale);
        collider._shapeScale = scale;
    }
    collider._body = FindBody(node);
    if (collider._body && !collider._isTrigger) {
        collider._placement = Collider::Placement::BodyPart;
        Watch(collider.GetNode(), &collider, nullptr);
        collider._body->_parts.push_back(&collider);
        TakeOut(*collider._body);
        return;
    }
    // A trigger stands alone even on a body, following its node, so that it never pushes.
    collider._placement = Collider::Placement::Standalone;
    if (collider._body)
        collider._body->_triggers.push_back(&collider);
    Watch(collider.GetNode(), &collider, nullptr);
    if (!collider._object)
        collider._object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider._object;
    object.setCollisionShape(collider._shape.get());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (collider._isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object.setUserPointer(&collider);
    object.setUserIndex(COLLIDER_OWNER);
    object.setUserIndex2(collider._body ? collider._body->_id : NO_BODY);
    object.setWorldTransform(ColliderPose(collider));
    collider._layer = collider.GetSceneObject().Layer();
    _world->addCollisionObject(&object, LayerBit(collider._layer),
                               static_cast<int>(_system.Matrix().Row(collider._layer)));
    // Asleep to Bullet, so that it skips its bounds every step: the sync updates them when it moves.
    // Sleep does not keep its pairs from being examined (see Dispatcher).
    object.forceActivationState(ISLAND_SLEEPING);
    _dispatcher->MarkMoved(object);
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
    // A kinematic body with no solid collider touches nothing and is pushed by nothing: Bullet
    // would only move and re-bound it every step. It waits outside until it gains a solid
    // collider or turns dynamic, both of which take it out (TakeOut) to be rebuilt.
    if (body._settings.isKinematic && body._parts.empty()) {
        body._parked = true;
        return;
    }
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
    const int mask = body._parts.empty() ? 0 : static_cast<int>(_system.Matrix().Row(body._layer));
    _world->addRigidBody(&rigid, LayerBit(body._layer), mask);
    _dispatcher->MarkMoved(rigid);
    rigid.setGravity(gravity ? BulletMath::ToBullet(Physics::GRAVITY) : btVector3(0, 0, 0));
    // A dynamic body never sleeps: nothing would wake it when a static collider moves away under it.
    // A kinematic one may, once still for a while; the sync wakes it when its node moves.
    if (body._settings.isKinematic) {
        rigid.forceActivationState(ACTIVE_TAG);
    } else {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    body._inWorld = true;
    if (!body._settings.isKinematic)
        _dynamicBodies.Add(body);
    Watch(body.GetNode(), nullptr, &body);
}

bool PhysicsWorld::Connect(ConeTwistJoint& joint) {
    const auto own = _bodyByObject.find(&joint.GetSceneObject());
    if (own == _bodyByObject.end() || !own->second->_inWorld)
        return false;
    const Ref<Rigidbody>& connectedRef = joint._settings.connectedBody;
    Rigidbody* connected = connectedRef.Get();
    // A connected body that is set but not (yet, or no longer) here: wait rather than pin to the world.
    if (connectedRef.Raw() && (!connected || connected->_world != this || !connected->_inWorld))
        return false;
    Rigidbody& body = *own->second;
    const ConeTwistJointSettings& settings = joint._settings;
    // Bullet twists about the joint frame's x axis.
    const glm::quat axisRotation = Rotation::FromToRotation({1, 0, 0}, settings.twistAxis);
    const btTransform frameA =
        BulletMath::ToBullet(settings.anchor * body.GetNode().LossyScale(), axisRotation);
    btRigidBody& other = connected ? *connected->_body : btTypedConstraint::getFixedBody();
    const btTransform frameB = other.getWorldTransform().inverse() * body._body->getWorldTransform() * frameA;
    joint._constraint = std::make_unique<btConeTwistConstraint>(*body._body, other, frameA, frameB);
    const float swing = glm::radians(settings.swingLimitDegrees);
    joint._constraint->setLimit(swing, swing, glm::radians(settings.twistLimitDegrees));
    _world->addConstraint(joint._constraint.get(), true);
    joint._own = &body;
    joint._connected = connected;
    body._joints.push_back(&joint);
    if (connected)
        connected->_joints.push_back(&joint);
    return true;
}

void PhysicsWorld::Disconnect(ConeTwistJoint& joint) {
    if (!joint._constraint)
        return;
    _world->removeConstraint(joint._constraint.get());
    joint._constraint.reset();
    std::erase(joint._own->_joints, &joint);
    if (joint._connected)
        std::erase(joint._connected->_joints, &joint);
    joint._own = nullptr;
    joint._connected = nullptr;
    _waitingJoints.Include(joint);
    _flushNeeded = true;
}

Rigidbody* PhysicsWorld::FindBody(const Node& node) const {
    for (const Node* at = &node; at; at = at->Parent()) {
        if (const auto it = _bodyByObject.find(&at->Owner()); it != _bodyByObject.end())
            return it->second;
    }
    return nullptr;
}

void PhysicsWorld::ApplyStructuralMoves() {
    if (_matrixChanged) {
        _matrixChanged = false;
        for (Collider* collider : _colliders) {
            if (collider->_placement == Collider::Placement::Standalone) {
                collider->_layer = collider->GetSceneObject().Layer();
                Refile(*collider->_object, collider->_layer, false);
            }
        }
        for (Rigidbody* body : _bodies) {
            if (body->_inWorld) {
                body->_layer = body->GetSceneObject().Layer();
                Refile(*body->_body, body->_layer, body->_parts.empty());
            }
        }
    }
    // Detached after the walk, which detaching would disturb.
    _detaching.clear();
    for (Node* node : Node::MovedWatched()) {
        const auto [begin, end] = _pieces.equal_range(node);
        for (auto it = begin; it != end; ++it) {
            if (Collider* collider = it->second.collider) {
                // A moved node may have been re-parented or re-scaled.
                if (FindBody(*node) != collider->_body || glm::abs(node->LossyScale()) != collider->_shapeScale) {
                    _detaching.push_back(collider);
                    continue;
                }
                const int layer = collider->GetSceneObject().Layer();
                if (collider->_placement == Collider::Placement::Standalone && layer != collider->_layer) {
                    collider->_layer = layer;
                    Refile(*collider->_object, layer, false);
                }
            } else {
                Rigidbody& body = *it->second.body;
                const int layer = body.GetSceneObject().Layer();
                if (layer != body._layer) {
                    body._layer = layer;
                    Refile(*body._body, layer, body._parts.empty());
                }
            }
        }
    }
    for (Collider* collider : _detaching)
        Detach(*collider);
}

void PhysicsWorld::Refile(btCollisionObject& object, int layer, bool collidesWithNothing) {
    btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
    proxy.m_collisionFilterGroup = LayerBit(layer);
    proxy.m_collisionFilterMask = collidesWithNothing ? 0 : static_cast<int>(_system.Matrix().Row(layer));
    // A new proxy drops the object's pairs; the next step finds those the new rules allow.
    _world->refreshBroadphaseProxy(&object);
    _dispatcher->MarkMoved(object);
}

void PhysicsWorld::PushMovedNodes(bool teleportDynamicBodies) {
    for (Node* node : Node::MovedWatched()) {
        const auto [begin, end] = _pieces.equal_range(node);
        for (auto it = begin; it != end; ++it) {
            if (it->second.collider) {
                Push(*it->second.collider);
            } else {
                Push(*it->second.body, teleportDynamicBodies);
            }
        }
    }
}

void PhysicsWorld::Watch(Node& node, Collider* collider, Rigidbody* body) {
    node.Watch();
    _pieces.emplace_hint(_pieces.lower_bound(&node), &node, Piece{collider, body});
}

void PhysicsWorld::Unwatch(Node& node, Collider* collider, Rigidbody* body) {
    node.Unwatch();
    const auto [begin, end] = _pieces.equal_range(&node);
    for (auto it = begin; it != end; ++it) {
        if (it->second.collider == collider && it->second.body == body) {
            _pieces.erase(it);
            return;
        }
    }
}

void PhysicsWorld::Push(Collider& collider) {
    if (collider._placement == Collider::Placement::Standalone) {
        collider._object->setWorldTransform(ColliderPose(collider));
        _world->updateSingleAabb(collider._object.get());
        _dispatcher->MarkMoved(*collider._object);
        return;
    }
    if (collider._placement != Collider::Placement::BodyPart)
        return;
    Rigidbody& body = *collider._body;
    // On the body's own node the part's place in the body never changes.
    if (!body._inWorld || &collider.GetSceneObject() == &body.GetSceneObject())
        return;
    body._compound->updateChildTransform(collider._partIndex, BodyPose(body).inverse() * ColliderPose(collider));
    _world->updateSingleAabb(body._body.get());
    _dispatcher->MarkMoved(*body._body);
}

void PhysicsWorld::Push(Rigidbody& body, bool teleportDynamicBodies) {
    if (!body._inWorld)
        return;
    btRigidBody& rigid = *body._body;
    const btTransform pose = BodyPose(body);
    if (body.IsKinematic()) {
        // Bullet derives the kinematic velocity from the last step's pose to this one.
        rigid.setWorldTransform(pose);
        rigid.activate(true);
    } else if (teleportDynamicBodies) {
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
    } else {
        return;
    }
    _world->updateSingleAabb(&rigid);
    _dispatcher->MarkMoved(rigid);
}

void PhysicsWorld::WriteBackDynamicBodies() {
    // World poses are set through the parents' current poses: parents go first, and bodies at
    // one depth in the order in which they started running.
    std::vector<std::pair<int, Rigidbody*>>& moving = _moving;
    moving.clear();
    for (Rigidbody* body : _dynamicBodies)
        moving.emplace_back(Depth(body->GetNode()), body);
    std::sort(moving.begin(), moving.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->_id < b.second->_id;
    });
    for (const auto& [depth, body] : moving) {
        const btTransform& pose = body->_body->getWorldTransform();
        body->GetNode().SetPositionAndRotation(BulletMath::ToGlm(pose.getOrigin()),
                                               BulletMath::ToGlm(pose.getRotation()));
    }
}

void PhysicsWorld::CollectContacts() {
    for (const int handle : _dispatcher->Examined()) {
        const void* open = _contacts.Manifold(handle);
        if (!open)
            continue;
        const auto& manifold = *static_cast<const btPersistentManifold*>(open);
        _contacts.BeginManifold(handle);
        // Only a body's points may come from different colliders (its parts).
        const bool partsMayDiffer = manifold.getBody0()->getUserIndex() == BODY_OWNER ||
                                    manifold.getBody1()->getUserIndex() == BODY_OWNER;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > CONTACT_OFFSET)
                continue;
            Collider* first = ColliderOf(*manifold.getBody0(), point.m_index0);
            Collider* second = ColliderOf(*manifold.getBody1(), point.m_index1);
            if (!first || !second)
                continue;
            const bool wantsMore =
                _contacts.AddPoint(*first, first->_body, *second, second->_body,
                                   {BulletMath::ToGlm(point.getPositionWorldOnA()),
                                    BulletMath::ToGlm(point.getPositionWorldOnB()),
                                    BulletMath::ToGlm(point.m_normalWorldOnB), point.getDistance()});
            if (!wantsMore && !partsMayDiffer)
                break;
        }
        _contacts.EndManifold();
    }
    _contacts.EndStep();
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == COLLIDER_OWNER)
        return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != BODY_OWNER)
        return nullptr;
    const std::vector<Collider*>& parts = static_cast<const Rigidbody*>(object.getUserPointer())->_parts;
    return childIndex >= 0 && static_cast<size_t>(childIndex) < parts.size()
               ? parts[static_cast<size_t>(childIndex)]
               : nullptr;
}

btTransform PhysicsWorld::ColliderPose(const Collider& collider) {
    const Node& node = collider.GetNode();
    return BulletMath::ToBullet(node.TransformPoint(collider._center), node.Rotation());
}

btTransform PhysicsWorld::BodyPose(const Rigidbody& body) {
    const Node& node = body.GetNode();
    return BulletMath::ToBullet(node.Position(), node.Rotation());
}

}  // namespace eng

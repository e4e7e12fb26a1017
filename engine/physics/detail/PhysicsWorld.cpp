#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletObjects.h"
#include "engine/physics/detail/CollisionConfiguration.h"
#include "engine/physics/detail/ContactCollector.h"
#include "engine/physics/detail/PairFilter.h"
#include "engine/physics/detail/PhysicsDispatcher.h"

namespace eng {

using detail::BulletObjects;

PhysicsWorld::PhysicsWorld(Scene& /*scene*/)
    : _system(Engine::System<PhysicsSystem>()),
      _configuration(std::make_unique<detail::CollisionConfiguration>()),
      _dispatcher(std::make_unique<detail::PhysicsDispatcher>(_configuration.get(), _contacts)),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<detail::PairFilter>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _sync(*_world, *_dispatcher),
      _queries(*_broadphase, *_world) {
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
    _sync.WriteBack(_dynamicBodies);
    _sync.PushMovedNodes(false);
    Node::ClearMovedWatched();
    detail::ContactCollector::Collect(*_dispatcher, _contacts);
    _contacts.Dispatch();
}

void PhysicsWorld::Sync() {
    ApplyStructuralMoves();
    Flush();
    _sync.PushMovedNodes(true);
    Node::ClearMovedWatched();
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::span<Ref<Collider>> results,
                                LayerMask mask) {
    Sync();
    return _queries.OverlapSphere(center, radius, results, mask);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    Sync();
    return _queries.Raycast(ray, maxDistance, mask);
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
    ENG_ASSERT(!collider._world, "a collider is in one world at a time");
    collider._world = this;
    collider._order = _nextOrder++;
    _colliders.Add(collider);
    _waitingColliders.Add(collider);
    _flushNeeded = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    ENG_ASSERT(collider._world == this, "a collider leaves the world it is in");
    Detach(collider);
    _waitingColliders.Remove(collider);
    _colliders.Remove(collider);
    _contacts.Forget(collider);
    collider._world = nullptr;
}

void PhysicsWorld::Detach(Collider& collider) {
    if (collider._placement != Collider::Placement::None)
        _sync.Unwatch(collider.GetNode(), &collider, nullptr);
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
    ENG_ASSERT(!body._world, "a body is in one world at a time");
    body._world = this;
    body._id = _nextBodyId++;
    _bodies.Add(body);
    _waitingBodies.Add(body);
    _bodyByObject.try_emplace(&body.GetSceneObject(), &body);
    DetachTakenOver(body.GetNode());
    _flushNeeded = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    ENG_ASSERT(body._world == this, "a body leaves the world it is in");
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
        _sync.Unwatch(body.GetNode(), nullptr, &body);
    }
    body._parked = false;
    _waitingBodies.Include(body);
    _flushNeeded = true;
}

void PhysicsWorld::Register(ConeTwistJoint& joint) {
    ENG_ASSERT(!joint._world, "a joint is in one world at a time");
    joint._world = this;
    joint._order = _nextOrder++;
    _joints.Add(joint);
    _waitingJoints.Add(joint);
    _flushNeeded = true;
}

void PhysicsWorld::Unregister(ConeTwistJoint& joint) {
    ENG_ASSERT(joint._world == this, "a joint leaves the world it is in");
    Disconnect(joint);
    _waitingJoints.Remove(joint);
    _joints.Remove(joint);
    joint._world = nullptr;
}

void PhysicsWorld::Flush() {
    if (!_flushNeeded)
        return;
    _waitingColliders.SortAndRemoveIf(
        [](const Collider* a, const Collider* b) { return a->_order < b->_order; },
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
        // Dropped first, so that the new shape takes the block the old one gives back to Bullet's heap.
        collider._shape.reset();
        collider._shape = collider.MakeShape(scale);
        collider._shapeScale = scale;
    }
    collider._body = FindBody(node);
    if (collider._body && !collider._isTrigger) {
        collider._placement = Collider::Placement::BodyPart;
        _sync.Watch(collider.GetNode(), &collider, nullptr);
        collider._body->_parts.push_back(&collider);
        TakeOut(*collider._body);
        return;
    }
    // A trigger stands alone even on a body, following its node, so that it never pushes.
    collider._placement = Collider::Placement::Standalone;
    if (collider._body)
        collider._body->_triggers.push_back(&collider);
    _sync.Watch(collider.GetNode(), &collider, nullptr);
    BulletObjects::AddStandalone(collider, *_world, *_dispatcher, _system.Matrix());
}

void PhysicsWorld::Rebuild(Rigidbody& body) {
    // A kinematic body with no solid collider touches nothing and is pushed by nothing: Bullet
    // would only move and re-bound it every step. It waits outside until it gains a solid
    // collider or turns dynamic, both of which take it out (TakeOut) to be rebuilt.
    if (body._settings.isKinematic && body._parts.empty()) {
        body._parked = true;
        return;
    }
    BulletObjects::AddBody(body, *_world, *_dispatcher, _system.Matrix());
    body._inWorld = true;
    if (!body._settings.isKinematic)
        _dynamicBodies.Add(body);
    _sync.Watch(body.GetNode(), nullptr, &body);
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
    // No parent changed since the last sync: every moved collider has the body it had.
    const bool parentsChanged = Node::ParentChanges() != _parentChangesSynced;
    _parentChangesSynced = Node::ParentChanges();
    // Detached after the walk, which detaching would disturb.
    _detaching.clear();
    for (Node* node : Node::MovedWatched()) {
        detail::PhysicsNodeSync::ForEachPiece(*node, [&](const detail::PhysicsNodeSync::Piece& piece) {
            if (Collider* collider = piece.collider) {
                // A moved node may have been re-parented or re-scaled.
                if ((parentsChanged && FindBody(*node) != collider->_body) ||
                    glm::abs(node->LossyScale()) != collider->_shapeScale) {
                    _detaching.push_back(collider);
                    return;
                }
                const int layer = collider->GetSceneObject().Layer();
                if (collider->_placement == Collider::Placement::Standalone && layer != collider->_layer) {
                    collider->_layer = layer;
                    Refile(*collider->_object, layer, false);
                }
            } else {
                Rigidbody& body = *piece.body;
                const int layer = body.GetSceneObject().Layer();
                if (layer != body._layer) {
                    body._layer = layer;
                    Refile(*body._body, layer, body._parts.empty());
                }
            }
        });
    }
    for (Collider* collider : _detaching)
        Detach(*collider);
}

void PhysicsWorld::Refile(btCollisionObject& object, int layer, bool collidesWithNothing) {
    btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
    proxy.m_collisionFilterGroup = BulletObjects::LayerBit(layer);
    proxy.m_collisionFilterMask = collidesWithNothing ? 0 : static_cast<int>(_system.Matrix().Row(layer));
    // A new proxy drops the object's pairs; the next step finds those the new rules allow.
    _world->refreshBroadphaseProxy(&object);
    _dispatcher->MarkMoved(object);
}

}  // namespace eng

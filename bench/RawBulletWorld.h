#pragma once

// A plain Bullet world holding the running colliders of a scene at their poses, every object
// static or kinematic as ours are except the solid parts of dynamic bodies, stepped as their
// nodes move: what the simulation itself costs without our bookkeeping around it. Included by
// one benchmark source each.
#include <algorithm>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace bench {

class RawBulletWorld {
public:
    RawBulletWorld()
        : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.setGravity(btVector3(0, 0, 0));
        // Bullet need not sort its overlapping pairs before each step, which saves time at the
        // price of a fixed pair order.
        _world.getDispatchInfo().m_deterministicOverlappingPairs = false;
        // Step then refreshes the bounds of active objects only, so sleeping static ones cost
        // nothing there.
        _world.setForceUpdateAllAabbs(false);
    }
    ~RawBulletWorld() {
        // The objects and shapes are destroyed before the world, as they are declared after it, so
        // the world must let go of its raw pointers first.
        for (auto& object : _objects)
            _world.removeCollisionObject(object.get());
    }
    // The world keeps pointers to its sibling members, so a copy would point into the original.
    RawBulletWorld(const RawBulletWorld&) = delete;
    RawBulletWorld& operator=(const RawBulletWorld&) = delete;

    // Takes a snapshot: a collider enabled later is not picked up, and a second call would add the
    // same colliders again.
    void Mirror(const eng::Scene& scene) {
        for (eng::SceneObject* object : scene.Objects()) {
            if (!object->ActiveInHierarchy())
                continue;
            for (const auto& component : object->Components()) {
                const auto* collider = dynamic_cast<const eng::Collider*>(component.get());
                if (collider && collider->IsActiveAndEnabled())
                    Add(*collider);
            }
        }
    }

    // Moves the mirrored objects whose colliders moved to their current poses.
    void Follow() {
        for (size_t i = 0; i < _objects.size(); ++i) {
            const eng::Collider& collider = *_sources[i];
            const btTransform pose = Pose(collider);
            btCollisionObject& object = *_objects[i];
            // An exact comparison is enough here, since both rotations have gone through the same
            // conversion to a matrix. An unmoved collider gives equal values and stays asleep.
            if (object.getWorldTransform().getOrigin() == pose.getOrigin() &&
                object.getWorldTransform().getRotation() == pose.getRotation()) {
                continue;
            }
            object.setWorldTransform(pose);
            // Setting the transform leaves the broadphase with the old bounds, so they are
            // refreshed here.
            _world.updateSingleAabb(&object);
            // Awake for one step, so that Bullet examines its pairs as ours does for what moved.
            object.forceActivationState(ACTIVE_TAG);
            _moved.push_back(&object);
        }
    }

    // With zero substeps allowed, Bullet takes the whole delta as one step instead of dividing it
    // and interpolating.
    void Step() { _world.stepSimulation(static_cast<btScalar>(eng::Time::FIXED_DELTA_SECONDS), 0); }

    // Puts what moved back to sleep, so that its pairs are examined again only when it moves.
    void Settle() {
        for (btCollisionObject* object : _moved) {
            // Dynamic bodies are passed over, because a sleeping body would no longer be
            // simulated.
            if (object->isStaticObject())
                object->forceActivationState(ISLAND_SLEEPING);
        }
        _moved.clear();
    }

    size_t Count() const { return _objects.size(); }

private:
    // The matrix row of a layer serves as its filter mask, while its group is the single bit 1 <<
    // layer: layer 3 gives group 8. Bullet pairs two objects only if each one's mask contains the
    // other's group.
    static int Mask(int layer) {
        return static_cast<int>(eng::Engine::System<eng::PhysicsSystem>().Matrix().Row(layer));
    }

    static btTransform Pose(const eng::Collider& collider) {
        const eng::Node& node = collider.GetNode();
        // The centre is a local offset, so it goes through the node's transform; the rotation
        // alone would lose the node's position and scale.
        const glm::vec3 position = node.TransformPoint(collider.Center());
        const glm::quat rotation = node.Rotation();
        return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                           btVector3(position.x, position.y, position.z));
    }

    void Add(const eng::Collider& collider) {
        const glm::vec3 scale = glm::abs(collider.GetNode().LossyScale());
        std::unique_ptr<btCollisionShape> shape;
        if (const auto* box = dynamic_cast<const eng::BoxCollider*>(&collider)) {
            const glm::vec3 half = box->Size() * scale * 0.5f;
            shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        } else if (const auto* sphere = dynamic_cast<const eng::SphereCollider*>(&collider)) {
            shape = std::make_unique<btSphereShape>(sphere->Radius() * std::max({scale.x, scale.y, scale.z}));
        } else if (const auto* capsule = dynamic_cast<const eng::CapsuleCollider*>(&collider)) {
            const float radius = capsule->Radius() * std::max(scale.x, scale.z);
            shape = std::make_unique<btCapsuleShape>(
                radius, std::max(0.0f, capsule->Height() * scale.y - 2 * radius));
        } else {
            return;
        }
        const eng::Ref<eng::Rigidbody> body = collider.AttachedRigidbody();
        const bool dynamic = body && !body->IsKinematic() && !collider.IsTrigger();
        const int layer = collider.GetSceneObject().Layer();
        std::unique_ptr<btCollisionObject> object;
        if (dynamic) {
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(1, inertia);
            auto rigid = std::make_unique<btRigidBody>(1, nullptr, shape.get(), inertia);
            rigid->setAngularFactor(0);
            rigid->forceActivationState(DISABLE_DEACTIVATION);
            rigid->setWorldTransform(Pose(collider));
            _world.addRigidBody(rigid.get(), 1 << layer, Mask(layer));
            object = std::move(rigid);
        } else {
            object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                      (collider.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            object->setWorldTransform(Pose(collider));
            _world.addCollisionObject(object.get(), 1 << layer, Mask(layer));
            object->forceActivationState(ISLAND_SLEEPING);  // bounds updated by Follow when it moves
        }
        _shapes.push_back(std::move(shape));
        _objects.push_back(std::move(object));
        _sources.push_back(&collider);
    }

    // Declaration order matters: the dispatcher is built from the configuration and the world from
    // all four members above it, and destruction runs the other way.
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    std::vector<const eng::Collider*> _sources;
    std::vector<btCollisionObject*> _moved;
};

}  // namespace bench

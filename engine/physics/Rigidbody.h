#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class btCompoundShape;
class btEmptyShape;
class btRigidBody;

namespace eng {

class Collider;
class ConeTwistJoint;
class PhysicsWorld;
namespace detail {
class BulletObjects;
class ContactCollector;
class PhysicsNodeSync;
}  // namespace detail

struct RigidbodySettings {
    float mass = 1.0f;  // kilograms, > 0
    bool isKinematic = false;
    bool useGravity = true;
    glm::bvec3 freezeRotation{false};  // per world axis
    // A dynamic body that the simulation may put to sleep once it has lain still for a while;
    // nothing wakes it but game code (an impulse, a velocity, moving its node).
    bool canSleep = false;
};

// Makes its object a body: the solid colliders on the object and its descendants (down to the
// next Rigidbody) move together. A dynamic body is moved by the simulation and writes its pose
// back to its node after every step; a node that game code moves takes the body with it (a
// teleport, keeping the velocity). A kinematic body follows its node and pushes dynamic bodies
// without being pushed. Its centre of mass is the node's origin. One per object.
class Rigidbody final : public Component {
public:
    explicit Rigidbody(const RigidbodySettings& settings = {});
    ~Rigidbody() override;

    float Mass() const { return _settings.mass; }
    void SetMass(float kilograms);
    bool IsKinematic() const { return _settings.isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return _settings.useGravity; }
    void SetUseGravity(bool useGravity);
    glm::bvec3 FreezeRotation() const { return _settings.freezeRotation; }
    void SetFreezeRotation(glm::bvec3 freeze);

    // World units per second. A kinematic body's velocity is the one its node's moves give it.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    // Radians per second about each world axis; a frozen axis keeps 0.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 radiansPerSecond);

    // Whether the simulation has put the body to sleep (see RigidbodySettings::canSleep); false
    // while the body is outside the simulation.
    bool IsSleeping() const;

    // A force in newtons at the centre of mass, acting through the next physics step only.
    // Kinematic bodies ignore it.
    void AddForce(glm::vec3 force);
    // A change of momentum at the centre of mass, at once: the velocity changes by impulse / mass.
    // Kinematic bodies ignore it.
    void AddImpulse(glm::vec3 impulse);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class detail::BulletObjects;
    friend class detail::ContactCollector;
    friend class detail::PhysicsNodeSync;

    // Mass, inertia, kinematic flags and rotation freeze onto the Bullet body.
    void ApplyMassProperties();
    // Game code moved or pushed the body: a sleeping one takes part in the next step again.
    void WakeUp();

    RigidbodySettings _settings;
    std::unique_ptr<btEmptyShape> _emptyShape;  // the shape while no solid collider is attached
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    std::vector<Collider*> _parts;         // the attached solid colliders, in compound child order
    std::vector<Collider*> _triggers;      // the attached triggers, which stand alone
    std::vector<ConeTwistJoint*> _joints;  // the formed joints that hold this body, either end
    PhysicsWorld* _world = nullptr;        // absent while not running
    int _id = -1;                          // the world's number for this body, which its parts share
    int _layer = 0;                        // the layer the body was filed under
    bool _inWorld = false;
    bool _parked = false;  // rebuilt, but kept out of Bullet: kinematic with no solid collider
    // The world's lists: every running body, those waiting to be rebuilt, and the dynamic ones
    // in Bullet, whose poses are written back after every step.
    int _slot = -1;
    int _waitingSlot = -1;
    int _dynamicSlot = -1;
};

}  // namespace eng

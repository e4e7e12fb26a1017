#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {

Rigidbody::Rigidbody(const RigidbodySettings& settings)
    : _settings(settings),
      _emptyShape(std::make_unique<btEmptyShape>()),
      _compound(std::make_unique<btCompoundShape>(false)),
      _body(std::make_unique<btRigidBody>(settings.mass, nullptr, _emptyShape.get())) {
    // A body carries one trigger at most in the arenas (a brick's, a stack's): its room is taken
    // with the body, not when a pooled copy first enters the world in a frame of play.
    _triggers.reserve(1);
    ApplyMassProperties();
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float kilograms) {
    _settings.mass = kilograms;
    ApplyMassProperties();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic == _settings.isKinematic)
        return;
    _settings.isKinematic = isKinematic;
    // At once, so that an impulse right after this call already sees the new mass.
    ApplyMassProperties();
    // Bullet files static, kinematic and dynamic bodies apart: the body must be added anew.
    if (_world)
        _world->TakeOut(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == _settings.useGravity)
        return;
    _settings.useGravity = useGravity;
    if (_world)
        _world->TakeOut(*this);
}

void Rigidbody::SetFreezeRotation(glm::bvec3 freeze) {
    _settings.freezeRotation = freeze;
    ApplyMassProperties();
}

glm::vec3 Rigidbody::Velocity() const {
    return BulletMath::ToGlm(_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    _body->setLinearVelocity(BulletMath::ToBullet(velocity));
    WakeUp();
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return BulletMath::ToGlm(_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
    // Bullet's angular factor only filters impulses; a frozen axis must not turn this way either.
    _body->setAngularVelocity(BulletMath::ToBullet(radiansPerSecond) * _body->getAngularFactor());
    WakeUp();
}

bool Rigidbody::IsSleeping() const {
    return _inWorld && _body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::AddForce(glm::vec3 force) {
    _body->applyCentralForce(BulletMath::ToBullet(force));
    WakeUp();
}

void Rigidbody::AddImpulse(glm::vec3 impulse) {
    _body->applyCentralImpulse(BulletMath::ToBullet(impulse));
    WakeUp();
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Active().Register(*this);
}

void Rigidbody::OnDisable() {
    if (_world)
        _world->Unregister(*this);
}

void Rigidbody::WakeUp() {
    // Bodies that never sleep are left alone: waking restarts Bullet's count of still time.
    if (_settings.canSleep && _inWorld)
        _body->activate(true);
}

void Rigidbody::ApplyMassProperties() {
    int flags = _body->getCollisionFlags();
    if (_settings.isKinematic) {
        _body->setMassProps(0, btVector3(0, 0, 0));
        // setMassProps marks a massless body static; Bullet only moves kinematic ones that are not.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        if (!_parts.empty())
            _compound->calculateLocalInertia(_settings.mass, inertia);
        _body->setMassProps(_settings.mass, inertia);
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    _body->setCollisionFlags(flags);
    const glm::bvec3 free = glm::not_(_settings.freezeRotation);
    const btVector3 angularFactor(free.x ? 1 : 0, free.y ? 1 : 0, free.z ? 1 : 0);
    _body->setAngularFactor(angularFactor);
    _body->setAngularVelocity(_body->getAngularVelocity() * angularFactor);
    _body->updateInertiaTensor();
}

}  // namespace eng

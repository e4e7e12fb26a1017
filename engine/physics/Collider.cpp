#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {

Collider::Collider(glm::vec3 center, bool isTrigger)
    : _center(center), _isTrigger(isTrigger), _object(std::make_unique<btCollisionObject>()) {}

Collider::~Collider() = default;

void Collider::SetCenter(glm::vec3 center) {
    if (center == _center)
        return;
    _center = center;
    if (_world)
        _world->Detach(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger)
        return;
    _isTrigger = isTrigger;
    if (_world)
        _world->Detach(*this);
}

Ref<Rigidbody> Collider::AttachedRigidbody() const {
    if (!_world)
        return {};
    // _body dates from the last placement, so the world is brought up to date before it is read.
    _world->Flush();
    return Ref<Rigidbody>(_body);
}

void Collider::ShapeChanged() {
    // Out of Bullet first: nothing may keep pointing at the shape that is dropped.
    if (_world)
        _world->Detach(*this);
    _shape.reset();
}

void Collider::OnCreate() {
    // With the object, as the object's other pieces: a pooled copy's first run then takes no
    // memory of Bullet's in play. A node scaled by then has its shape made again on placement.
    _shapeScale = glm::abs(GetNode().LossyScale());
    _shape = MakeShape(_shapeScale);
}

void Collider::OnEnable() {
    PhysicsWorld::Active().Register(*this);
}

void Collider::OnDisable() {
    if (_world)
        _world->Unregister(*this);
}

}  // namespace eng

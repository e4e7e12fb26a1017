/*
 * Builds the Bullet sphere from the radius and the node's scale; a changed radius goes through
 * ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace eng {

SphereCollider::SphereCollider(const SphereColliderSettings& settings)
    : Collider(settings.center, settings.isTrigger), _radius(settings.radius) {}

void SphereCollider::SetRadius(float radius) {
    if (radius == _radius)
        return;
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 scale) const {
    // A radius of 0.5 under scale (1, 3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(_radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace eng

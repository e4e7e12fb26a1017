/*
 * Keeps a capsule's radius and full height and builds a Bullet shape from them on request. A
 * changed dimension goes through ShapeChanged, which drops the old shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace eng {

CapsuleCollider::CapsuleCollider(const CapsuleColliderSettings& settings)
    : Collider(settings.center, settings.isTrigger), _radius(settings.radius), _height(settings.height) {}

void CapsuleCollider::SetRadius(float radius) {
    if (radius == _radius)
        return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == _height)
        return;
    _height = height;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(glm::vec3 scale) const {
    const float radius = _radius * std::max(scale.x, scale.z);
    // Bullet measures only the cylinder between the caps.
    const float cylinder = std::max(0.0f, _height * scale.y - 2.0f * radius);
    // Radius 0.5 and height 2 at scale 1 leave a cylinder of 1; height 0.8 would give -0.2, which
    // becomes 0.
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace eng

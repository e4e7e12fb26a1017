#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/BulletMath.h"

namespace eng {
namespace {

// Bullet rounds a box's edges by its margin, and a margin larger than half an edge would turn
// the box inside out; brick-sized boxes need a smaller one.
constexpr float MAX_MARGIN_FRACTION_OF_HALF_EDGE = 0.5f;

}  // namespace

BoxCollider::BoxCollider(const BoxColliderSettings& settings)
    : Collider(settings.center, settings.isTrigger), _size(settings.size) {}

void BoxCollider::SetSize(glm::vec3 size) {
    if (size == _size)
        return;
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(glm::vec3 scale) const {
    const glm::vec3 halfExtents = 0.5f * _size * scale;
    auto shape = std::make_unique<btBoxShape>(BulletMath::ToBullet(halfExtents));
    const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    shape->setMargin(std::min(shape->getMargin(), MAX_MARGIN_FRACTION_OF_HALF_EDGE * smallest));
    return shape;
}

}  // namespace eng

#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/LayerMask.h"

namespace eng {
class Collider;
}

namespace eng::detail {

// Bullet tells it every collider a ray meets; it keeps the nearest on the query's layers.
class ClosestRayHit final : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestRayHit(LayerMask mask) : _mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    Collider* hit = nullptr;  // null while nothing is met
    btVector3 normal{0, 0, 0};

private:
    LayerMask _mask;
};

}  // namespace eng::detail

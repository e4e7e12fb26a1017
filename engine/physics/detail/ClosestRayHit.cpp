#include "engine/physics/detail/ClosestRayHit.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletObjects.h"

namespace eng::detail {

bool ClosestRayHit::needsCollision(btBroadphaseProxy* proxy) const {
    return BulletObjects::MayHold(*proxy, _mask);
}

btScalar ClosestRayHit::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    // A compound reports its child's index as the triangle index.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = BulletObjects::ColliderOf(*result.m_collisionObject, child);
    if (!collider || !_mask.Contains(collider->GetSceneObject().Layer()))
        return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    hit = collider;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
}

}  // namespace eng::detail

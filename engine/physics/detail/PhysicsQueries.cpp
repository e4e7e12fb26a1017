#include "engine/physics/detail/PhysicsQueries.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletObjects.h"
#include "engine/physics/detail/ClosestRayHit.h"
#include "engine/physics/detail/OverlapCandidates.h"
#include "engine/physics/detail/SphereOverlap.h"

namespace eng::detail {

PhysicsQueries::PhysicsQueries(btBroadphaseInterface& broadphase, btCollisionWorld& world)
    : _broadphase(broadphase), _world(world) {}

int PhysicsQueries::OverlapSphere(glm::vec3 center, float radius, std::span<Ref<Collider>> results,
                                  LayerMask mask) {
    const btVector3 query = BulletMath::ToBullet(center);
    const btVector3 reach(radius, radius, radius);
    _objects.clear();
    OverlapCandidates candidates(mask, _objects);
    _broadphase.aabbTest(query - reach, query + reach, candidates);
    std::vector<Collider*>& found = _found;
    found.clear();
    const auto consider = [&](Collider* collider, const btCollisionShape& shape, const btTransform& pose) {
        if (collider && mask.Contains(collider->GetSceneObject().Layer()) &&
            SphereOverlap::Touches(shape, pose, query, radius)) {
            found.push_back(collider);
        }
    };
    for (const btCollisionObject* object : candidates.objects) {
        const btCollisionShape& shape = *object->getCollisionShape();
        if (object->getUserIndex() == BulletObjects::COLLIDER_OWNER) {
            consider(BulletObjects::ColliderOf(*object, 0), shape, object->getWorldTransform());
        } else if (shape.isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                consider(BulletObjects::ColliderOf(*object, i), *compound.getChildShape(i),
                         object->getWorldTransform() * compound.getChildTransform(i));
            }
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    const size_t stored = std::min(found.size(), results.size());
    for (size_t i = 0; i < stored; ++i)
        results[i] = Ref<Collider>(found[i]);
    return static_cast<int>(stored);
}

std::optional<RaycastHit> PhysicsQueries::Raycast(const Ray& ray, float maxDistance, LayerMask mask) const {
    const btVector3 from = BulletMath::ToBullet(ray.origin);
    const btVector3 to = BulletMath::ToBullet(ray.GetPoint(maxDistance));
    ClosestRayHit callback(mask);
    _world.rayTest(from, to, callback);
    if (!callback.hit)
        return std::nullopt;
    const float fraction = callback.m_closestHitFraction;
    return RaycastHit{Ref<Collider>(callback.hit), BulletMath::ToGlm(from.lerp(to, fraction)),
                      BulletMath::ToGlm(callback.normal.normalized()), fraction * maxDistance};
}

}  // namespace eng::detail

#pragma once

#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionWorld;

namespace eng {
class Collider;
}

namespace eng::detail {

// The queries on a world's Bullet objects as they stand; the world syncs them first.
class PhysicsQueries {
public:
    PhysicsQueries(btBroadphaseInterface& broadphase, btCollisionWorld& world);
    PhysicsQueries(const PhysicsQueries&) = delete;
    PhysicsQueries& operator=(const PhysicsQueries&) = delete;

    // See PhysicsWorld::OverlapSphere and PhysicsWorld::Raycast.
    int OverlapSphere(glm::vec3 center, float radius, std::span<Ref<Collider>> results, LayerMask mask);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask) const;

private:
    btBroadphaseInterface& _broadphase;
    btCollisionWorld& _world;
    // Reused every query, so that none allocates once they have grown.
    std::vector<const btCollisionObject*> _objects;
    std::vector<Collider*> _found;
};

}  // namespace eng::detail

#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {

int Physics::OverlapSphere(glm::vec3 center, float radius, std::span<Ref<Collider>> results, LayerMask mask) {
    return PhysicsWorld::Active().OverlapSphere(center, radius, results, mask);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    return PhysicsWorld::Active().Raycast(ray, maxDistance, mask);
}

// The matrix records which layers do collide, so the flag is flipped here and in the getter:
// ignoring a pair sets its entry to false.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Engine::System<PhysicsSystem>().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !Engine::System<PhysicsSystem>().Matrix().Collides(layerA, layerB);
}

}  // namespace eng

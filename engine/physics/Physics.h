#pragma once

#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;

// The physics queries and project rules a game developer reaches for, on the active scene's
// world. Steps run by themselves: one per fixed step (0.02 s of scaled time), none while the
// time scale is 0.
class Physics {
public:
    // World units per second squared, for every body that uses gravity.
    static constexpr glm::vec3 GRAVITY{0.0f, -9.81f, 0.0f};

    // Stores in `results` up to its size the running colliders that overlap the sphere and lie
    // on the layers of `mask`, triggers included, in the colliders' creation order; returns how
    // many it stored.
    static int OverlapSphere(glm::vec3 center, float radius, std::span<Ref<Collider>> results,
                             LayerMask mask = LayerMask::All());
    // The first running collider (triggers included) on the layers of `mask` that the ray meets
    // within `maxDistance` world units; nothing when it meets none.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance,
                                             LayerMask mask = LayerMask::All());

    // Sets whether colliders on the two layers touch each other (raise contacts, push each other),
    // for the whole project; the rules start afresh with Engine::Reset, every pair touching.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace eng

#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace eng {

class Collider;

// The first collider a ray met.
struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};   // world position where the ray met it
    glm::vec3 normal{0.0f};  // unit surface normal there
    float distance = 0;      // world units from the ray's origin
};

}  // namespace eng

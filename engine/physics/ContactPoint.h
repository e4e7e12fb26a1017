#pragma once

#include <glm/glm.hpp>

namespace eng {

// Where two colliders touch, seen from the collider that receives the event.
struct ContactPoint {
    glm::vec3 point{0.0f};   // world position on the other collider's surface
    glm::vec3 normal{0.0f};  // unit, from the other collider towards this one
    float separation = 0;    // world units; negative while they overlap
};

}  // namespace eng

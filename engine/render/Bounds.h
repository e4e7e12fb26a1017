#pragma once

#include <glm/glm.hpp>

namespace eng {

// An axis-aligned box in world space, as renderers report it for culling and picking.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size along each axis

    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    // Grows the box just enough to hold `point`.
    void Encapsulate(glm::vec3 point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
};

}  // namespace eng

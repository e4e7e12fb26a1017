#pragma once

#include <array>

#include <glm/glm.hpp>

namespace eng {

// The six planes of a camera's view volume, to leave out what it cannot see before the driver
// shades it.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // True when a sphere (world units) lies wholly outside the view.
    bool Excludes(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> _planes{};  // inward normals of unit length, and offsets
};

}  // namespace eng

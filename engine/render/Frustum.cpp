#include "engine/render/Frustum.h"

namespace eng {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // A clip-space point is inside when -w <= x, y, z <= w: each bound, carried back through the
    // matrix, is a world-space plane made of the fourth row and plus or minus another row.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[static_cast<size_t>(axis * 2)] = rows[3] + rows[axis];
        _planes[static_cast<size_t>(axis * 2 + 1)] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : _planes)
        plane /= glm::length(glm::vec3(plane));
}

bool Frustum::Excludes(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : _planes) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius)
            return true;
    }
    return false;
}

}  // namespace eng

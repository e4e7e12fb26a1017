#include "engine/render/LineRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/RenderList.h"

namespace eng {

void LineRenderer::OnCreate() {
    RenderList::Add(*this);
}

Bounds LineRenderer::WorldBounds() const {
    if (positions.empty())
        return {GetNode().Position(), glm::vec3(0.0f)};
    // Starting from a default box would wrongly include the origin.
    Bounds bounds{positions.front(), glm::vec3(0.0f)};
    for (const glm::vec3& point : positions)
        bounds.Encapsulate(point);
    bounds.extents += glm::vec3(widthWorld * 0.5f);
    return bounds;
}

}  // namespace eng

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"

namespace eng {

// Draws a strip through a list of world-space points, of constant width, in its resolved
// "_BaseColor".
class LineRenderer : public Renderer {
public:
    std::vector<glm::vec3> positions;  // world space, drawn in order
    float widthWorld = 0.1f;

    // The box around the points, widened by half the line width; empty at the node when there are none.
    Bounds WorldBounds() const override;

protected:
    void OnCreate() override;
};

}  // namespace eng

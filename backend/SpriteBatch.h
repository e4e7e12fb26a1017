#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include "backend/Gl.h"

#include "backend/InstanceBuffer.h"

namespace backend {

// A camera-facing or ground-lying disc: position and size, then colour.
struct SpriteInstance {
    glm::vec4 positionAndSize{0.0f};  // world xyz, diameter in world units
    glm::vec4 color{1.0f};            // linear RGBA
};

// Discs drawn instanced from one buffer: the four corners of a unit square, spread by instance
// along the two axes the bound program is given (the camera's, or the ground's).
class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Draws `sprites` with the bound program.
    void Draw(const std::vector<SpriteInstance>& sprites);

private:
    GLuint _vao = 0;
    GLuint _corners = 0;
    InstanceBuffer _instances;
};

}  // namespace backend

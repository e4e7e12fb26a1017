#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include "backend/Gl.h"

#include "backend/GlProgram.h"
#include "backend/InstanceBuffer.h"

namespace backend {

// The UI's quads in screen pixels, drawn instanced in the order they were added: plain, rounded,
// round, ring and gear shapes worked out per pixel, and glyphs from a font texture. Blending and
// the viewport are the caller's.
class UiQuadBatch {
public:
    enum class Shape : int { Rect = 0, Glyph = 1, Circle = 2, Ring = 3, Gear = 4 };
    struct Quad {
        glm::vec4 rect{0.0f};  // pixels: min x, min y, max x, max y
        glm::vec4 uv{0.0f};    // glyphs: min u, min v, max u, max v
        glm::vec4 color{1.0f};
        glm::vec4 params{0.0f};  // shape, corner radius or ring width in pixels
    };

    UiQuadBatch();
    ~UiQuadBatch();
    UiQuadBatch(const UiQuadBatch&) = delete;
    UiQuadBatch& operator=(const UiQuadBatch&) = delete;

    // The screen's size in pixels, for the quads drawn from now on.
    void SetViewport(glm::ivec2 viewport) { _viewport = viewport; }
    // A glyph's `texture` draws what came before first when it differs from theirs; 0 for a shape.
    void Add(const Quad& quad, GLuint texture = 0);
    // Draws what was added and empties the batch.
    void Flush();

private:
    GlProgram _program;
    GLuint _vao = 0;
    GLuint _corners = 0;
    InstanceBuffer _instances;
    glm::ivec2 _viewport{1};
    std::vector<Quad> _quads;
    GLuint _batchTexture = 0;
};

}  // namespace backend

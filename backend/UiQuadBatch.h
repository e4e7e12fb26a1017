#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include "backend/Gl.h"

#include "backend/GlProgram.h"
#include "backend/InstanceBuffer.h"

namespace backend {

// The UI's quads in screen pixels, drawn instanced in the order they were added: plain, rounded,
// round, ring and gear shapes worked out per pixel, and glyphs from a font texture. Each family of
// shapes has its own shader, and each run of quads of one family (and one texture) is one draw: a
// software rasteriser runs every branch of a shader for every pixel, so a shared shader would make
// a full-screen dimmer pay for a glyph's texture fetch and a gear's arc tangent. A quad joins an
// earlier run of its family when nothing drawn in between overlaps it, so that a screen of labels
// on cards is a few draws, not two a card. Blending and the viewport are the caller's.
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
    // `texture` is the font page a glyph samples; 0 for a shape.
    void Add(const Quad& quad, GLuint texture = 0);
    // Draws what was added and empties the batch.
    void Flush();
    // Draws one quad of each family that covers no pixel, in the caller's blending, so that the
    // driver builds their code before the first frame; `glyphTexture` is a font page.
    void Prime(GLuint glyphTexture);

private:
    enum class Family : size_t { Box, Glyph, Round, Gear, Count };
    // Quads drawn by one program from one texture in one draw, in the order they came.
    struct Run {
        Family family;
        GLuint texture;
        glm::vec4 bounds;  // pixels: the union of its quads' rectangles
        size_t count;
        size_t first;  // in the drawn order; set by Flush
    };

    static Family FamilyOf(const Quad& quad);
    // Points the instance attributes at the quads from `first` on.
    void PointInstancesAt(size_t first) const;

    std::array<GlProgram, static_cast<size_t>(Family::Count)> _programs;
    GLuint _vao = 0;
    GLuint _corners = 0;
    InstanceBuffer _instances;
    glm::ivec2 _viewport{1};
    std::vector<Quad> _quads;      // as added
    std::vector<size_t> _runOf;    // each added quad's run
    std::vector<Quad> _drawOrder;  // the quads run by run
    std::vector<Run> _runs;
};

}  // namespace backend

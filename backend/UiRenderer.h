#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include "backend/Gl.h"

#include "backend/FontAtlas.h"
#include "backend/GlProgram.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class Canvas;
class FloatingJoystick;
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace eng

namespace backend {

// Draws the UI over the 3D view: every enabled root canvas by sort order, its elements in
// depth-first sibling order (images as plain, rounded or round shapes; buttons with a pressed
// look; texts in DejaVu Sans baked at the exact pixel size, so they stay sharp at every scale; a
// size that changes every frame borrows the nearest baked one, scaled, until its own is baked),
// the floating joystick's ring and knob where the press landed. World-space canvases (labels that
// float over characters) are drawn first, as the main camera sees them, facing the screen.
class UiRenderer {
public:
    static constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Throws std::runtime_error naming the font file when it cannot be read.
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(glm::ivec2 viewport);
    // A dimmed screen with a centred title and a line under it (the pause screen).
    void DrawOverlay(glm::ivec2 viewport, std::string_view title, std::string_view line);
    // A small tag in the top right corner.
    void DrawTag(glm::ivec2 viewport, std::string_view text);

private:
    enum class Shape : int { Rect = 0, Glyph = 1, Circle = 2, Ring = 3, Gear = 4 };
    struct Quad {
        glm::vec4 rect{0.0f};  // pixels: min x, min y, max x, max y
        glm::vec4 uv{0.0f};    // glyphs: min u, min v, max u, max v
        glm::vec4 color{1.0f};
        glm::vec4 params{0.0f};  // shape, corner radius or ring width in pixels
    };
    enum class Align { Start, Center, End };

    // `camera` sees a world-space canvas; null for screen space.
    void DrawCanvasTree(const eng::Node& node, const eng::Camera* camera, glm::vec2 pointer,
                        bool pointerHeld);
    void DrawImage(const eng::Image& image, const eng::Camera* camera, glm::vec2 pointer, bool pointerHeld);
    void DrawText(const eng::Text& text, const eng::Camera* camera);
    void DrawJoystick(const eng::FloatingJoystick& joystick);
    // Lays out `text` (UTF-8, lines split at '\n') inside `rect`.
    void AddText(std::string_view text, int pixelHeight, glm::vec4 rect, Align horizontal, Align vertical,
                 glm::vec4 color);
    void AddQuad(const Quad& quad, GLuint texture = 0);
    // An atlas to draw `pixelHeight` text from and the scale to draw its glyphs at: 1 for the
    // exact size, which is baked unless this frame has baked its share already.
    struct SizedAtlas {
        const FontAtlas* atlas;
        float scale;
    };
    struct BakedAtlas {
        std::unique_ptr<FontAtlas> atlas;
        uint64_t lastUsedFrame = 0;
    };
    SizedAtlas Atlas(int pixelHeight);
    void Flush();

    GlProgram _program;
    GLuint _vao = 0;
    GLuint _corners = 0;
    GLuint _instances = 0;
    size_t _capacity = 0;
    glm::ivec2 _viewport{1};
    std::vector<unsigned char> _fontData;
    std::map<int, BakedAtlas> _atlases;  // by pixel height
    uint64_t _frame = 0;
    int _bakesThisFrame = 0;
    // Sizes asked for and not baked, with the frames in a row they have been asked for: this
    // frame's and the last one's.
    std::vector<std::pair<int, int>> _missedThisFrame;
    std::vector<std::pair<int, int>> _missedLastFrame;
    std::vector<Quad> _quads;
    std::vector<eng::Ref<eng::Canvas>> _canvases;  // this frame's, in drawing order
    GLuint _batchTexture = 0;
    glm::vec2 _pressPosition{-1.0f};  // where the current press began; pixels
    // The last floating stick's parts met in the walk; drawn as a ring and a knob.
    const eng::RectTransform* _stickBackground = nullptr;
    const eng::RectTransform* _stickHandle = nullptr;
};

}  // namespace backend

#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include "backend/Gl.h"

#include "backend/FontCache.h"
#include "backend/UiQuadBatch.h"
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
// look; texts from the font cache, sharp at every size),
// the floating joystick's ring and knob where the press landed. World-space canvases (labels that
// float over characters) are drawn first, as the main camera sees them, facing the screen.
class UiRenderer {
public:
    // Throws std::runtime_error naming the font file when it cannot be read.
    UiRenderer();

    void Draw(glm::ivec2 viewport);
    // A dimmed screen with a centred title and a line under it (the pause screen).
    void DrawOverlay(glm::ivec2 viewport, std::string_view title, std::string_view line);
    // A small tag in the top right corner.
    void DrawTag(glm::ivec2 viewport, std::string_view text);

private:
    using Shape = UiQuadBatch::Shape;
    using Quad = UiQuadBatch::Quad;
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

    FontCache _fonts;
    UiQuadBatch _batch;
    glm::ivec2 _viewport{1};
    // This frame's root canvases as enabled, then in drawing order.
    struct OrderedCanvas {
        eng::Ref<eng::Canvas> canvas;
        bool world;
        float distance;  // from the eye, world units; world canvases only
        int sortOrder;
        size_t index;  // in the enabled order
    };
    std::vector<eng::Ref<eng::Canvas>> _roots;
    std::vector<OrderedCanvas> _canvases;
    glm::vec2 _pressPosition{-1.0f};  // where the current press began; pixels
    // The last floating stick's parts met in the walk; drawn as a ring and a knob.
    const eng::RectTransform* _stickBackground = nullptr;
    const eng::RectTransform* _stickHandle = nullptr;
};

}  // namespace backend

#include "backend/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace backend {
namespace {

constexpr int SMALLEST_TEXT_PIXELS = 4;
constexpr float PRESSED_SHRINK = 0.95f;
constexpr float PRESSED_DARKEN = 0.78f;
constexpr float BUTTON_ROUNDING = 0.28f;      // of the shorter side,
constexpr float ROUNDING_MAX = 0.04f;         // but at most this fraction of the screen's height
constexpr float PANEL_ROUNDING = 0.2f;        // of the shorter side,
constexpr float PANEL_ROUNDING_MAX = 0.025f;  // but at most this fraction of the screen's height
constexpr glm::vec4 JOYSTICK_RING{1.0f, 1.0f, 1.0f, 0.55f};
constexpr glm::vec4 JOYSTICK_KNOB{1.0f, 1.0f, 1.0f, 0.85f};
constexpr int OUTLINE_OFFSETS = 8;  // copies of a label drawn around it for its outline

// The order is min x, min y, max x, max y, which the shader and the helpers below rely on.
glm::vec4 ToVec4(const eng::Rect& rect) {
    return {rect.min, rect.max};
}

// Decodes one code point of UTF-8 at `at`, moving past it; bad bytes read as '?'.
unsigned NextCodePoint(std::string_view text, size_t& at) {
    // Needs `at` to be inside the text. The lead byte is consumed whatever it holds, so a loop
    // over broken text still ends.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    // The lead byte tells how many bytes follow; a continuation byte (0x80 to 0xBF) in this place
    // gives -1 and reads as '?'.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return '?';
    // Keeps the payload bits of the lead byte. For the bytes C3 A9, extra is 1 and the mask 0x1F,
    // so code starts at 3 and ends as 3 * 64 + 0x29 = 233, the letter é.
    unsigned code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // A sequence cut short yields one '?' and leaves the byte that broke it unread, so the
        // next call starts there and a valid character after the damage survives.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            return '?';
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

// True when `text` holds `word` (lower case), ignoring case.
bool Mentions(std::string_view text, std::string_view word) {
    // Lowers the characters of `text` alone, which is why `word` has to be lower case already.
    const auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return it != text.end();
}

// Where an element lands on the screen: its rectangle in pixels and how many pixels one of its
// canvas units covers. `camera` is the one that sees a world-space canvas, null for screen space.
struct Placement {
    glm::vec4 rect{0.0f};
    float pixelsPerUnit = 0.0f;
    bool visible = false;
};

// Finds the element's pixel rectangle and its text scale. The default Placement, with visible
// false, tells the callers to draw nothing.
Placement Place(const eng::RectTransform& element, const eng::Camera* camera) {
    if (!camera) {
        const eng::Node& node = element.GetNode();
        // The second matrix column is the canvas's y axis in pixels, so its length is the height
        // of one unit, whatever the rotation.
        return {ToVec4(element.ScreenRect()), glm::length(glm::vec3(node.LocalToWorldMatrix()[1])), true};
    }
    glm::vec2 min(std::numeric_limits<float>::infinity());
    glm::vec2 max(-std::numeric_limits<float>::infinity());
    // A world-space element becomes the upright box around its four projected corners, which is
    // what makes a tilted label face the screen.
    for (const glm::vec3& corner : element.WorldCorners()) {
        const glm::vec3 screen = camera->WorldToScreenPoint(corner);
        // One corner at or before the near plane hides the whole element, since its projection
        // could not be used to build the box.
        if (screen.z <= camera->nearClip)
            return {};
        min = glm::min(min, glm::vec2(screen));
        max = glm::max(max, glm::vec2(screen));
    }
    // If the corners span 40 pixels and the element is 2 units high, a unit covers 20 pixels. An
    // element without height gets 0, which AddText later drops as too small.
    const float unitsHigh = element.LocalRect().Size().y;
    return {glm::vec4(min, max), unitsHigh > 0.0f ? (max.y - min.y) / unitsHigh : 0.0f, true};
}

glm::vec4 Shrunk(glm::vec4 rect, float factor) {
    const glm::vec2 centre = (glm::vec2(rect.x, rect.y) + glm::vec2(rect.z, rect.w)) * 0.5f;
    const glm::vec2 half = (glm::vec2(rect.z, rect.w) - glm::vec2(rect.x, rect.y)) * 0.5f * factor;
    return {centre - half, centre + half};
}

// The edges count as inside.
bool Contains(glm::vec4 rect, glm::vec2 point) {
    return point.x >= rect.x && point.x <= rect.z && point.y >= rect.y && point.y <= rect.w;
}

}  // namespace

UiRenderer::UiRenderer() {
    // The state every UI draw is made in: the driver builds a program's code for each state.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    _batch.Prime(_fonts.PageTexture());
    glDisable(GL_BLEND);
}

void UiRenderer::AddText(std::string_view text, int pixelHeight, glm::vec4 rect, Align horizontal,
                         Align vertical, glm::vec4 color) {
    if (pixelHeight < SMALLEST_TEXT_PIXELS || text.empty() || color.w <= 0.0f)
        return;
    const FontCache::SizedAtlas sized = _fonts.Atlas(pixelHeight);
    FontAtlas& atlas = *sized.atlas;
    const float scale = sized.scale;
    int lineCount = 1;
    for (const char c : text)
        lineCount += c == '\n' ? 1 : 0;
    const float lineHeight = atlas.LineHeight() * scale;
    const float ascent = atlas.Ascent() * scale;
    const float blockHeight =
        lineHeight * static_cast<float>(lineCount - 1) + (atlas.Ascent() - atlas.Descent()) * scale;
    float top = rect.w;
    if (vertical == Align::Center)
        top = (rect.y + rect.w + blockHeight) * 0.5f;
    else if (vertical == Align::End)
        top = rect.y + blockHeight;
    float baseline = std::round(top - ascent);

    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        float width = 0.0f;
        for (size_t at = 0; at < line.size();)
            width += atlas.GlyphFor(NextCodePoint(line, at)).advance * scale;
        float pen = rect.x;
        if (horizontal == Align::Center)
            pen = (rect.x + rect.z - width) * 0.5f;
        else if (horizontal == Align::End)
            pen = rect.z - width;
        pen = std::round(pen);
        for (size_t at = 0; at < line.size();) {
            const FontAtlas::Glyph& glyph = atlas.GlyphFor(NextCodePoint(line, at));
            if (glyph.offsetMax.x > glyph.offsetMin.x) {
                const glm::vec2 origin(pen, baseline);
                _batch.Add({glm::vec4(origin + glyph.offsetMin * scale, origin + glyph.offsetMax * scale),
                            glm::vec4(glyph.uvMin, glyph.uvMax), color,
                            glm::vec4(static_cast<float>(Shape::Glyph), 0, 0, 0)},
                           glyph.texture);
            }
            pen += glyph.advance * scale;
        }
        baseline -= lineHeight;
        lineStart = lineEnd + 1;
    }
}

void UiRenderer::DrawImage(const eng::Image& image, const eng::Camera* camera, glm::vec2 pointer,
                           bool pointerHeld) {
    const eng::Ref<eng::RectTransform> rectTransform = image.GetRectTransform();
    glm::vec4 color = image.Color();
    if (!rectTransform || color.w <= 0.0f)
        return;
    const Placement placement = Place(*rectTransform, camera);
    if (!placement.visible)
        return;
    glm::vec4 rect = placement.rect;
    const float shorter = std::min(rect.z - rect.x, rect.w - rect.y);
    // Sprites are named shapes: gears, rings, circles (or knobs) and rounded panels; anything else is a
    // plain rectangle.
    const std::string_view sprite = image.Sprite();
    float rounding = 0.0f;
    Shape shape = Shape::Rect;
    if (Mentions(sprite, "gear")) {
        shape = Shape::Gear;
    } else if (Mentions(sprite, "ring")) {
        shape = Shape::Ring;
        rounding = std::max(2.0f, shorter * 0.08f);
    } else if (Mentions(sprite, "circle") || Mentions(sprite, "knob")) {
        shape = Shape::Circle;
    } else if (Mentions(sprite, "round")) {
        rounding = std::min(shorter * BUTTON_ROUNDING, ROUNDING_MAX * static_cast<float>(_viewport.y));
    } else if (sprite.empty() && rectTransform.Get() == _stickBackground) {
        // A floating stick reads as a ring with a knob, whatever plain images it was given.
        shape = Shape::Ring;
        rounding = std::max(3.0f, shorter * 0.05f);
    } else if (sprite.empty() && rectTransform.Get() == _stickHandle) {
        shape = Shape::Circle;
    } else if (!camera && (rect.z - rect.x < static_cast<float>(_viewport.x) ||
                           rect.w - rect.y < static_cast<float>(_viewport.y))) {
        // Cards, bars and marks get softened corners; only what fills the screen stays square.
        rounding = std::min(shorter * PANEL_ROUNDING, PANEL_ROUNDING_MAX * static_cast<float>(_viewport.y));
    }
    if (const eng::Ref<eng::Button> button = image.GetComponent<eng::Button>()) {
        if (shape == Shape::Rect)
            rounding = std::min(shorter * BUTTON_ROUNDING, ROUNDING_MAX * static_cast<float>(_viewport.y));
        if (!button->Interactable()) {
            color = glm::vec4(glm::vec3(color) * 0.5f + 0.25f, color.w * 0.7f);
        } else if (!camera && pointerHeld && Contains(rect, _pressPosition) && Contains(rect, pointer)) {
            color = glm::vec4(glm::vec3(color) * PRESSED_DARKEN, color.w);
            rect = Shrunk(rect, PRESSED_SHRINK);
        }
    }
    _batch.Add({rect, glm::vec4(0.0f), color, glm::vec4(static_cast<float>(shape), rounding, 0, 0)});
}

void UiRenderer::DrawText(const eng::Text& text, const eng::Camera* camera) {
    const eng::Ref<eng::RectTransform> rectTransform = text.GetRectTransform();
    if (!rectTransform)
        return;
    const Placement placement = Place(*rectTransform, camera);
    if (!placement.visible)
        return;
    const int pixels =
        static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * placement.pixelsPerUnit));
    const auto alignment = static_cast<int>(text.GetAlignment());
    const auto horizontal = static_cast<Align>(alignment % 3);
    const auto vertical = static_cast<Align>(alignment / 3);
    if (camera) {
        // A drop shadow keeps a label floating over the bright floor readable.
        const float drop = std::max(1.0f, std::round(static_cast<float>(pixels) * 0.06f));
        AddText(text.GetText(), pixels, placement.rect + glm::vec4(drop, -drop, drop, -drop), horizontal,
                vertical, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f * text.Color().w));
    }
    if (text.OutlineWidth() > 0.0f) {
        // The rim is the text drawn around a circle of offsets under the text itself.
        const float width = std::max(1.0f, text.OutlineWidth() * placement.pixelsPerUnit);
        glm::vec4 rim = text.OutlineColor();
        rim.w *= text.Color().w;
        for (int i = 0; i < OUTLINE_OFFSETS; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / OUTLINE_OFFSETS;
            const glm::vec2 offset = glm::vec2(std::cos(angle), std::sin(angle)) * width;
            AddText(text.GetText(), pixels, placement.rect + glm::vec4(offset, offset), horizontal, vertical,
                    rim);
        }
    }
    AddText(text.GetText(), pixels, placement.rect, horizontal, vertical, text.Color());
}

void UiRenderer::DrawCanvasTree(const eng::Node& node, const eng::Camera* camera, glm::vec2 pointer,
                                bool pointerHeld) {
    const eng::SceneObject& object = node.Owner();
    if (!object.ActiveInHierarchy())
        return;
    const eng::Ref<eng::FloatingJoystick> joystick = object.GetComponent<eng::FloatingJoystick>();
    if (joystick) {
        _stickBackground = joystick->Background().Get();
        _stickHandle = joystick->Handle().Get();
    }
    if (const eng::Ref<eng::Image> image = object.GetComponent<eng::Image>();
        image && image->IsActiveAndEnabled())
        DrawImage(*image, camera, pointer, pointerHeld);
    if (const eng::Ref<eng::Text> text = object.GetComponent<eng::Text>(); text && text->IsActiveAndEnabled())
        DrawText(*text, camera);
    for (const eng::Node* child : node.Children())
        DrawCanvasTree(*child, camera, pointer, pointerHeld);
    // A stick without images of its own is drawn over its area, ring and knob where the press is.
    if (joystick && joystick->IsActiveAndEnabled() && !camera)
        DrawJoystick(*joystick);
}

void UiRenderer::DrawJoystick(const eng::FloatingJoystick& joystick) {
    const eng::Ref<eng::RectTransform> background = joystick.Background();
    if (!background || !background->GetSceneObject().ActiveInHierarchy() ||
        background->GetComponent<eng::Image>())
        return;
    const glm::vec4 ring = ToVec4(background->ScreenRect());
    _batch.Add({ring, glm::vec4(0.0f), JOYSTICK_RING,
                glm::vec4(static_cast<float>(Shape::Ring), std::max(3.0f, (ring.z - ring.x) * 0.05f), 0, 0)});
    const eng::Ref<eng::RectTransform> handle = joystick.Handle();
    if (handle && !handle->GetComponent<eng::Image>()) {
        _batch.Add({ToVec4(handle->ScreenRect()), glm::vec4(0.0f), JOYSTICK_KNOB,
                    glm::vec4(static_cast<float>(Shape::Circle), 0, 0, 0)});
    }
}

void UiRenderer::Draw(glm::ivec2 viewport) {
    _viewport = viewport;
    _batch.SetViewport(viewport);
    _fonts.BeginFrame();
    glViewport(0, 0, viewport.x, viewport.y);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    const glm::vec2 pointer = eng::InputState::MousePosition();
    const bool pointerHeld = eng::InputState::GetMouseButton(0);
    if (eng::InputState::GetMouseButtonDown(0))
        _pressPosition = pointer;
    _stickBackground = nullptr;
    _stickHandle = nullptr;

    eng::Canvas::RootCanvases(_roots);
    const eng::Ref<eng::Camera> camera = eng::Camera::Main();
    // Labels in the world first, far ones under near ones; then the screen by sort order; ties
    // as the canvases were enabled.
    const glm::vec3 eye = camera ? camera->GetNode().Position() : glm::vec3(0.0f);
    _canvases.clear();
    for (size_t i = 0; i < _roots.size(); ++i) {
        const eng::Canvas& canvas = *_roots[i];
        const bool world = canvas.GetRenderMode() == eng::Canvas::RenderMode::WorldSpace;
        _canvases.push_back({_roots[i], world, world ? glm::distance(canvas.GetNode().Position(), eye) : 0.0f,
                             canvas.SortOrder(), i});
    }
    std::sort(_canvases.begin(), _canvases.end(), [](const OrderedCanvas& a, const OrderedCanvas& b) {
        if (a.world != b.world)
            return a.world;
        if (a.world && a.distance != b.distance)
            return a.distance > b.distance;
        if (!a.world && a.sortOrder != b.sortOrder)
            return a.sortOrder < b.sortOrder;
        return a.index < b.index;
    });
    for (const OrderedCanvas& ordered : _canvases) {
        if (ordered.world && !camera)
            continue;
        ordered.canvas->Refresh();
        DrawCanvasTree(ordered.canvas->GetNode(), ordered.world ? camera.Get() : nullptr, pointer,
                       pointerHeld);
    }
    _batch.Flush();
    glDisable(GL_BLEND);
}

void UiRenderer::DrawOverlay(glm::ivec2 viewport, std::string_view title, std::string_view line) {
    _viewport = viewport;
    _batch.SetViewport(viewport);
    glViewport(0, 0, viewport.x, viewport.y);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const glm::vec2 size(viewport);
    _batch.Add(
        {glm::vec4(0.0f, 0.0f, size), glm::vec4(0.0f), glm::vec4(0.0f, 0.0f, 0.02f, 0.6f), glm::vec4(0.0f)});
    const int titlePixels = std::max(SMALLEST_TEXT_PIXELS, static_cast<int>(size.y * 0.06f));
    const glm::vec4 titleRect(0.0f, size.y * 0.5f, size.x, size.y * 0.5f + titlePixels * 1.4f);
    AddText(title, titlePixels, titleRect, Align::Center, Align::Center, glm::vec4(1.0f));
    const int linePixels = std::max(SMALLEST_TEXT_PIXELS, titlePixels / 3);
    const glm::vec4 lineRect(0.0f, size.y * 0.5f - linePixels * 2.0f, size.x, size.y * 0.5f);
    AddText(line, linePixels, lineRect, Align::Center, Align::Center, glm::vec4(0.85f, 0.88f, 0.95f, 1.0f));
    _batch.Flush();
    glDisable(GL_BLEND);
}

void UiRenderer::DrawTag(glm::ivec2 viewport, std::string_view text) {
    _viewport = viewport;
    _batch.SetViewport(viewport);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const glm::vec2 size(viewport);
    const int pixels = std::max(SMALLEST_TEXT_PIXELS, static_cast<int>(size.y * 0.022f));
    const glm::vec4 rect(size.x - pixels * 6.0f, size.y - pixels * 2.6f, size.x - pixels * 0.6f,
                         size.y - pixels * 0.6f);
    _batch.Add(
        {rect, glm::vec4(0.0f), glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), glm::vec4(0.0f, pixels * 0.5f, 0, 0)});
    AddText(text, pixels, rect, Align::Center, Align::Center, glm::vec4(1.0f));
    _batch.Flush();
    glDisable(GL_BLEND);
}

}  // namespace backend

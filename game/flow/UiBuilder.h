#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {
class Image;
class Node;
class Scene;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class UiItem;

// Where a screen piece sits on its parent, in the canvas's reference units.
struct UiPlacement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f};
    glm::vec2 position{0.0f};
};

// The screens of the level scenes and of the workshop are built from these few pieces.
class UiBuilder {
public:
    // The canvases' reference size, a portrait phone screen, scaled half by width and half by height
    // so the layout also survives a squarer window.
    static constexpr glm::vec2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};
    static constexpr float MATCH_WIDTH_OR_HEIGHT = 0.5f;
    static constexpr UiPlacement FULL_SCREEN{
        .anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {0.0f, 0.0f}};

    // A full-screen element fitted to the screen's safe area, to anchor what must stay clear of
    // notches and system bars; `parent` is the root canvas or an element covering the screen.
    static eng::SceneObject& SafeArea(eng::Scene& scene, eng::Node& parent);
    // A full-screen screen the UI manager switches to by `id`, shown from the start if `active`.
    static UiItem& Screen(eng::Scene& scene, eng::Node& canvas, const std::string& id, bool active);
    static eng::SceneObject& Element(eng::Scene& scene, eng::Node& parent, const std::string& name,
                                     const UiPlacement& at);
    static eng::Image& Panel(eng::Scene& scene, eng::Node& parent, const std::string& name,
                             const UiPlacement& at, glm::vec4 color, bool raycastTarget = false);
    static eng::Image& Panel(eng::Scene& scene, eng::Node& parent, const std::string& name,
                             const UiPlacement& at, glm::vec4 color, const char* sprite, bool raycastTarget);
    // The object named `name` at or below `node` (depth first), or null: a piece of a screen
    // built elsewhere, such as an outcome panel's card.
    static eng::Node* FindBelow(eng::Node& node, std::string_view name);
    // A centred label that never takes a press.
    static eng::Text& Label(eng::Scene& scene, eng::Node& parent, const std::string& name,
                            const UiPlacement& at, const std::string& text, int fontSize, glm::vec4 color);
};

}  // namespace game

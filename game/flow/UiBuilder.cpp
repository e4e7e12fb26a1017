#include "game/flow/UiBuilder.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/flow/UiItem.h"

namespace game {

eng::SceneObject& UiBuilder::Element(eng::Scene& scene, eng::Node& parent, const std::string& name,
                                     const UiPlacement& at) {
    eng::SceneObject& object = scene.CreateObject(name, &parent);
    eng::RectTransform& rect = object.AddComponent<eng::RectTransform>();
    rect.SetAnchorMin(at.anchorMin);
    rect.SetAnchorMax(at.anchorMax);
    rect.SetPivot(at.pivot);
    rect.SetSizeDelta(at.size);
    rect.SetAnchoredPosition(at.position);
    return object;
}

UiItem& UiBuilder::Screen(eng::Scene& scene, eng::Node& canvas, const std::string& id, bool active) {
    eng::SceneObject& object = Element(scene, canvas, id, FULL_SCREEN);
    UiItem& item = object.AddComponent<UiItem>();
    item.id = id;
    object.SetActive(active);
    return item;
}

eng::SceneObject& UiBuilder::SafeArea(eng::Scene& scene, eng::Node& parent) {
    eng::SceneObject& object = Element(scene, parent, "SafeArea", FULL_SCREEN);
    object.AddComponent<eng::SafeArea>();
    return object;
}

eng::Image& UiBuilder::Panel(eng::Scene& scene, eng::Node& parent, const std::string& name,
                             const UiPlacement& at, glm::vec4 color, bool raycastTarget) {
    eng::Image& image = Element(scene, parent, name, at).AddComponent<eng::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

eng::Image& UiBuilder::Panel(eng::Scene& scene, eng::Node& parent, const std::string& name,
                             const UiPlacement& at, glm::vec4 color, const char* sprite, bool raycastTarget) {
    eng::Image& image = Panel(scene, parent, name, at, color, raycastTarget);
    image.SetSprite(sprite);
    return image;
}

eng::Node* UiBuilder::FindBelow(eng::Node& node, std::string_view name) {
    if (node.Owner().Name() == name)
        return &node;
    for (eng::Node* child : node.Children()) {
        if (eng::Node* found = FindBelow(*child, name))
            return found;
    }
    return nullptr;
}

eng::Text& UiBuilder::Label(eng::Scene& scene, eng::Node& parent, const std::string& name,
                            const UiPlacement& at, const std::string& text, int fontSize, glm::vec4 color) {
    eng::Text& label = Element(scene, parent, name, at).AddComponent<eng::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(eng::Text::Alignment::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace game

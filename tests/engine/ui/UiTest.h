#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessTest.h"

namespace test {

// An empty scene on a 1080 x 1920 screen, with helpers that lay out UI elements in it.
class UiTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::Screen::SetSize(1080, 1920);
        _scene = &LoadScene([](eng::Scene&) {});
    }

    // A root canvas; by default one canvas unit is one pixel.
    eng::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        eng::SceneObject& object = _scene->CreateObject(name);
        object.AddComponent<eng::RectTransform>();
        eng::Canvas& canvas = object.AddComponent<eng::Canvas>();
        canvas.SetScaleMode(eng::Canvas::ScaleMode::ConstantPixelSize);
        canvas.SetSortOrder(sortOrder);
        return canvas;
    }

    struct Layout {
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 pivot{0.5f};
        glm::vec2 position{0.0f};
        glm::vec2 size{100.0f};
    };

    eng::RectTransform& MakeElement(eng::Component& parent, const std::string& name, const Layout& layout) {
        eng::SceneObject& object = _scene->CreateObject(name, &parent.GetNode());
        eng::RectTransform& rect = object.AddComponent<eng::RectTransform>();
        rect.SetAnchorMin(layout.anchorMin);
        rect.SetAnchorMax(layout.anchorMax);
        rect.SetPivot(layout.pivot);
        rect.SetSizeDelta(layout.size);
        rect.SetAnchoredPosition(layout.position);
        return rect;
    }

    // An element with a raycast-target image.
    eng::Image& MakeImage(eng::Component& parent, const std::string& name, const Layout& layout) {
        return MakeElement(parent, name, layout).GetSceneObject().AddComponent<eng::Image>();
    }

    eng::EventSystem& MakeEventSystem() {
        return _scene->CreateObject("EventSystem").AddComponent<eng::EventSystem>();
    }

    // Installs a fresh script as the input source; the input system owns it.
    static eng::ScriptedInput& Script() {
        auto script = std::make_unique<eng::ScriptedInput>();
        eng::ScriptedInput& ref = *script;
        eng::InputState::SetSource(std::move(script));
        return ref;
    }

    eng::Scene* _scene = nullptr;
};

}  // namespace test

/*
 * Checks which graphics lie under a screen point and in what order, when a press on them is
 * withheld from the world, and which event system is current. The ordering tests build overlapping
 * images and compare the names returned by a raycast, topmost first. The press test steps a script
 * one frame at a time, because its answer changes from frame to frame. Queries go through the
 * current event system, so a test has to create one before it raycasts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using eng::EventSystem;
using eng::Image;
using At = eng::ScriptedInput::At;

constexpr glm::vec2 CENTRE{540, 960};

class EventSystemTest : public test::UiTest {
protected:
    // Keeps the raycast's own order, so comparing vectors checks the stacking as well as the set
    // of hits. Current() is dereferenced unchecked and must not be null here.
    std::vector<std::string> NamesUnder(glm::vec2 point) const {
        std::vector<std::string> names;
        for (const eng::Ref<eng::Graphic>& graphic : EventSystem::Current()->RaycastAll(point)) {
            names.push_back(graphic->Name());
        }
        return names;
    }
};

TEST_F(EventSystemTest, HitsAreTopmostFirstByCanvasSortOrderThenDrawingOrder) {
    MakeEventSystem();
    eng::Canvas& low = MakeCanvas("Low", 0);
    eng::Canvas& high = MakeCanvas("High", 5);
    Image& back = MakeImage(low, "Back", {.size = {400, 400}});
    MakeImage(back, "Front", {});
    // Spans x 40 to 1040 and y 460 to 1460, so it covers the centre but neither of the other two
    // points tested below.
    MakeImage(high, "Overlay", {.size = {1000, 1000}});
    MakeImage(low, "Elsewhere", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}});
    EXPECT_EQ(NamesUnder(CENTRE), (std::vector<std::string>{"Overlay", "Front", "Back"}));
    EXPECT_EQ(NamesUnder({50, 50}), (std::vector<std::string>{"Elsewhere"}));
    // Still inside both canvases but outside their images: a canvas alone is not a hit.
    EXPECT_TRUE(NamesUnder({1070, 1910}).empty());

    // Equal sort orders: the canvas enabled later is on top.
    high.SetSortOrder(0);
    EXPECT_EQ(NamesUnder(CENTRE), (std::vector<std::string>{"Overlay", "Front", "Back"}));
    // Raising the canvas moves its images as a block. Front stays above Back because a child is
    // drawn after its parent.
    low.SetSortOrder(1);
    EXPECT_EQ(NamesUnder(CENTRE), (std::vector<std::string>{"Front", "Back", "Overlay"}));
}

TEST_F(EventSystemTest, SiblingOrderDecidesWhichElementIsOnTop) {
    MakeEventSystem();
    eng::Canvas& canvas = MakeCanvas();
    // Both images have the default size and place, so they overlap fully and only their order
    // among siblings separates them.
    Image& first = MakeImage(canvas, "First", {});
    MakeImage(canvas, "Second", {});
    EXPECT_EQ(NamesUnder(CENTRE), (std::vector<std::string>{"Second", "First"}));
    first.GetNode().SetAsLastSibling();
    EXPECT_EQ(NamesUnder(CENTRE), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(EventSystemTest, OnlyEnabledRaycastTargetsOnActiveObjectsUnderACanvasAreHit) {
    MakeEventSystem();
    eng::Canvas& canvas = MakeCanvas();
    Image& panel = MakeImage(canvas, "Panel", {.size = {600, 600}});
    Image& decoration = MakeImage(panel, "Decoration", {});
    eng::Text& label = MakeElement(panel, "Label", {}).GetSceneObject().AddComponent<eng::Text>();
    // This image has no canvas above it, and its name must stay out of the lists below.
    _scene->CreateObject("NoCanvas")
        .AddComponent<eng::RectTransform>()
        .GetSceneObject()
        .AddComponent<Image>();
    EXPECT_EQ(NamesUnder(CENTRE), (std::vector<std::string>{"Label", "Decoration", "Panel"}));

    // Two different ways out of the raycast: one graphic stays enabled but stops being a target,
    // the other is disabled as a component.
    decoration.SetRaycastTarget(false);
    label.SetEnabled(false);
    EXPECT_EQ(NamesUnder(CENTRE), (std::vector<std::string>{"Panel"}));

    label.SetEnabled(true);
    // Disabling the panel's Image removes that graphic alone, so the label below it is still hit.
    // Deactivating the panel's object, further down, takes the whole subtree out.
    panel.SetEnabled(false);
    EXPECT_EQ(NamesUnder(CENTRE), (std::vector<std::string>{"Label"}));

    panel.GetSceneObject().SetActive(false);
    EXPECT_TRUE(NamesUnder(CENTRE).empty());
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverUi(CENTRE));
}

TEST_F(EventSystemTest, APressOverUiIsTakenFromTheWorldForItsFrameUnlessItsElementPassesItOn) {
    MakeEventSystem();
    eng::Canvas& canvas = MakeCanvas();
    MakeImage(canvas, "Panel", {.size = {200, 200}});
    // Stretched over the bottom quarter of the screen, y 0 to 480. The press at (100, 100) lands
    // on it, while the one at (100, 1500) meets no element.
    Image& area =
        MakeImage(canvas, "JoystickArea", {.anchorMin = {0, 0}, .anchorMax = {1, 0.25f}, .size = {0, 0}});
    // This component is what lets presses on the area through to the world; the plain panel above
    // keeps its press.
    area.GetSceneObject().AddComponent<eng::FloatingJoystick>();
    Script()
        .MousePress(At::Frame(0), CENTRE)
        .MouseRelease(At::Frame(2))
        .MousePress(At::Frame(3), {100, 1500})
        .MouseRelease(At::Frame(4))
        .MousePress(At::Frame(5), {100, 100});
    std::vector<bool> taken;
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        taken.push_back(EventSystem::PressTakenByUi());
    }
    // Frame 0 presses the panel and is taken, but frame 1 is not, although the button is still
    // held. Frame 3 presses empty space, and frame 5 presses the joystick area, which passes it
    // on.
    EXPECT_EQ(taken, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverUi());  // the pointer rests on the joystick area
}

TEST_F(EventSystemTest, TheFirstEnabledEventSystemIsCurrent) {
    EXPECT_EQ(EventSystem::Current(), nullptr);
    // Static, so it has an answer even when no event system exists.
    EXPECT_FALSE(EventSystem::PressTakenByUi());
    EventSystem& first = MakeEventSystem();
    EventSystem& second = MakeEventSystem();
    EXPECT_EQ(EventSystem::Current(), &first);
    // The second one was enabled all along and takes over at once, without a frame being run.
    first.SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), &second);
    eng::Object::DestroyImmediate(second.GetSceneObject());
    // The first still exists but is disabled, so it does not step back in.
    EXPECT_EQ(EventSystem::Current(), nullptr);
}

}  // namespace

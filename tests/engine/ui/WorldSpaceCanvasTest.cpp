#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using eng::Canvas;
using eng::RectTransform;
using test::ExpectNear;

class WorldSpaceCanvasTest : public test::UiTest {
protected:
    // A 200 x 100 canvas in the world at (4, 2, 0), one canvas unit being 0.01 world units, with
    // a label of 100 x 50 hanging from its top edge.
    void SetUp() override {
        UiTest::SetUp();
        _canvas = &MakeCanvas("Label canvas");
        _canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
        _canvas->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
        _canvas->GetNode().SetPosition({4, 2, 0});
        _canvas->GetNode().SetLocalScale(glm::vec3(0.01f));
        _label = &MakeImage(
            *_canvas, "Count",
            {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .size = {100, 50}});
    }

    const RectTransform& Label() const { return *_label->GetRectTransform(); }

    Canvas* _canvas = nullptr;
    eng::Image* _label = nullptr;
};

TEST_F(WorldSpaceCanvasTest, ElementsArePlacedInTheWorldByTheCanvasNodeAndFollowIt) {
    auto corners = Label().WorldCorners();
    ExpectNear(corners[0], {3.5f, 2.0f, 0});
    ExpectNear(corners[2], {4.5f, 2.5f, 0});

    // The screen changes nothing; the node moves, turns and scales the whole canvas.
    eng::Screen::SetSize(720, 1280);
    _canvas->Refresh();
    ExpectNear(Label().WorldCorners()[2], {4.5f, 2.5f, 0});
    _canvas->GetNode().SetPosition({0, 3, 5});
    _canvas->GetNode().SetEulerAngles({0, 180, 0});
    corners = Label().WorldCorners();
    ExpectNear(corners[0], {0.5f, 3.0f, 5});
    ExpectNear(corners[2], {-0.5f, 3.5f, 5});

    // A taller canvas keeps the label on its top edge.
    _canvas->GetComponent<RectTransform>()->SetSizeDelta({200, 300});
    ExpectNear(Label().WorldCorners()[2], {-0.5f, 4.5f, 5});
}

TEST_F(WorldSpaceCanvasTest, SwitchingModesKeepsAnchoredPositionsAndOnlyScreenSpaceTakesPresses) {
    MakeEventSystem();
    // In the world its rectangle lies near the origin in screen terms, which must not count as
    // a press on it.
    _canvas->GetNode().SetPosition({0, 0, 0});
    _canvas->GetNode().SetLocalScale(glm::vec3(1.0f));
    EXPECT_FALSE(eng::EventSystem::Current()->IsPointerOverUi({0, 25}));

    _canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(Label().ScreenRect().max, glm::vec2(590, 1920));
    EXPECT_TRUE(eng::EventSystem::Current()->IsPointerOverUi({540, 1900}));

    _canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    ExpectNear(Label().WorldCorners()[2], {540 + 50, 960 + 50, 0});
    EXPECT_EQ(Label().AnchoredPosition(), glm::vec2(0));
    EXPECT_FALSE(eng::EventSystem::Current()->IsPointerOverUi({590, 1010}));
}

}  // namespace

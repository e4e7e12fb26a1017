#include "engine/ui/SafeArea.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using eng::Rect;
using eng::ScreenInsets;

class SafeAreaTest : public test::UiTest {
protected:
    // A canvas scaled with the screen, a safe area on it, and a bar anchored to the safe area's top.
    void SetUp() override {
        UiTest::SetUp();
        eng::Canvas& canvas = MakeCanvas();
        canvas.SetScaleMode(eng::Canvas::ScaleMode::ScaleWithScreenSize);
        eng::RectTransform& area = MakeElement(canvas, "SafeArea", {});
        _area = &area;
        area.GetSceneObject().AddComponent<eng::SafeArea>();
        _bar = &MakeElement(area, "TopBar",
                            {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 100}});
    }

    eng::RectTransform* _area = nullptr;
    eng::RectTransform* _bar = nullptr;
};

TEST_F(SafeAreaTest, TheAreaFollowsTheScreensSizeAndInsetsFrameByFrame) {
    struct Case {
        glm::ivec2 screen;
        ScreenInsets insets;
        Rect area;  // pixels
    };
    for (const Case& c : std::vector<Case>{
             {{1080, 1920}, {}, {{0, 0}, {1080, 1920}}},
             {{1080, 2340}, {.top = 140, .bottom = 100}, {{0, 100}, {1080, 2200}}},
             {{2340, 1080}, {.left = 140, .right = 140, .bottom = 60}, {{140, 60}, {2200, 1080}}},
             // Insets that would meet leave the area a pixel; negative ones count as none.
             {{400, 800}, {.left = 500, .top = -20, .right = 10}, {{399, 0}, {400, 800}}},
         }) {
        eng::Screen::SetSize(c.screen.x, c.screen.y);
        eng::Screen::SetSafeAreaInsets(c.insets);
        Frames(1);
        const Rect area = _area->ScreenRect();
        EXPECT_NEAR(area.min.x, c.area.min.x, 1e-2f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(area.min.y, c.area.min.y, 1e-2f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(area.max.x, c.area.max.x, 1e-2f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(area.max.y, c.area.max.y, 1e-2f) << c.screen.x << "x" << c.screen.y;
        // The bar sits under the safe area's top edge, across its width.
        const Rect bar = _bar->ScreenRect();
        EXPECT_NEAR(bar.max.y, c.area.max.y, 1e-2f);
        EXPECT_NEAR(bar.min.x, c.area.min.x, 1e-2f);
        EXPECT_NEAR(bar.max.x, c.area.max.x, 1e-2f);
    }
}

}  // namespace

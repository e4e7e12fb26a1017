/*
 * Checks where rectangles end up on the screen, given anchors, pivot, position and size, under a
 * canvas that may be scaled. The tests set layout values or change the screen, canvas or node,
 * then read the resulting rectangle straight away, without running frames, so layout has to be up
 * to date whenever it is asked for. Anchored positions and sizes are in canvas units, screen
 * rectangles and node positions in pixels; the two agree until a canvas is scaled.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using eng::Canvas;
using eng::Rect;
using eng::RectTransform;

// Compares corners within a thousandth of a pixel, since scaling and rotation leave rounding
// errors.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

class RectTransformTest : public test::UiTest {};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizePlaceTheRectangleOnTheScreen) {
    struct Case {
        std::string name;
        Layout layout;
        glm::vec2 min;
        glm::vec2 max;
    };
    // Expected corners are for a 1080 by 1920 screen. The position is measured from the anchor
    // point to the pivot: for "top right", (1080, 1920) plus (-5, -5) puts the upper corner at
    // (1075, 1915), and the 50 by 50 size reaches down to (1025, 1865). Where the anchors differ,
    // the size is added to the span between them: 1080 - 20 = 1060 wide for "stretched with
    // margins".
    const std::vector<Case> cases = {
        {"centred", {.size = {100, 50}}, {490, 935}, {590, 985}},
        {"bottom left",
         {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {10, 20}},
         {10, 20},
         {110, 120}},
        {"top right",
         {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-5, -5}, .size = {50, 50}},
         {1025, 1865},
         {1075, 1915}},
        {"stretched with margins",
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -20}},
         {10, 10},
         {1070, 1910}},
        {"stretched across the top",
         {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 200}},
         {0, 1720},
         {1080, 1920}},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RectTransform& rect = MakeElement(canvas, c.name, c.layout);
        ExpectRect(rect.ScreenRect(), c.min, c.max);
        // Placing the element must not rewrite the position it was given.
        EXPECT_EQ(rect.AnchoredPosition(), c.layout.position);
    }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentsRectangle) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeElement(canvas, "Panel",
                                       {.anchorMin = {0, 0},
                                        .anchorMax = {0, 0},
                                        .pivot = {0, 0},
                                        .position = {100, 100},
                                        .size = {200, 200}});
    // Anchored to the middle of the panel's right edge, (300, 200), with its pivot on its own left
    // edge, so the offset of 10 is the gap between them and the child begins at x 310.
    RectTransform& child = MakeElement(panel, "Child",
                                       {.anchorMin = {1, 0.5f},
                                        .anchorMax = {1, 0.5f},
                                        .pivot = {0, 0.5f},
                                        .position = {10, 0},
                                        .size = {20, 20}});
    RectTransform& fill =
        MakeElement(panel, "Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    ExpectRect(child.ScreenRect(), {310, 190}, {330, 210});

    // Growing the panel keeps the anchored positions: the child stays beside the right edge,
    // the fill still covers the panel.
    panel.SetSizeDelta({400, 200});
    ExpectRect(child.ScreenRect(), {510, 190}, {530, 210});
    ExpectRect(fill.ScreenRect(), {100, 100}, {500, 300});
    EXPECT_EQ(child.AnchoredPosition(), glm::vec2(10, 0));

    // Moving an anchor moves the element, keeping its offset from the new reference point.
    child.SetAnchorMin({0, 0.5f});
    child.SetAnchorMax({0, 0.5f});
    ExpectRect(child.ScreenRect(), {110, 190}, {130, 210});
}

TEST_F(RectTransformTest, ANodesWorldPositionIsItsPivotInScreenPixels) {
    Canvas& canvas = MakeCanvas();
    canvas.SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    eng::Screen::SetSize(540, 960);  // half the reference: one canvas unit is half a pixel
    RectTransform& icon = MakeElement(
        canvas, "Icon", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 200}});
    // The pivot is the lower left corner, 100 by 200 units from the canvas's corner, and each unit
    // is half a pixel.
    EXPECT_EQ(glm::vec2(icon.GetNode().Position()), glm::vec2(50, 100));

    // The other direction: a position set in pixels is turned back into units, doubling both
    // numbers.
    icon.GetNode().SetPosition({300, 400, 0});
    EXPECT_EQ(icon.AnchoredPosition(), glm::vec2(600, 800));

    // Re-parented keeping its world placement, it covers the same pixels.
    RectTransform& holder =
        MakeElement(canvas, "Holder", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-100, -100}});
    // Taken as a copy before the parent changes, so it still holds the old placement. The holder
    // is centred at (490, 910) pixels, far from the icon, so keeping the old anchored position
    // would move the icon.
    const Rect before = icon.ScreenRect();
    icon.GetNode().SetParent(&holder.GetNode(), true);
    ExpectRect(icon.ScreenRect(), before.min, before.max);
}

TEST_F(RectTransformTest, ACanvasScaledWithTheScreenKeepsCornerAnchoredElementsInTheirCorners) {
    Canvas& canvas = MakeCanvas();
    canvas.SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1080, 1920});
    eng::Screen::SetSize(540, 960);
    RectTransform& corner =
        MakeElement(canvas, "Corner",
                    {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-10, -10}});
    // At a scale of 0.5 the margin of 10 units is 5 pixels and the 100 unit size is 50, so the
    // rectangle runs from 485 to 535 across.
    ExpectRect(corner.ScreenRect(), {485, 905}, {535, 955});

    // A square window: the canvas is now 1080 units high, and the element keeps to its corner.
    eng::Screen::SetSize(1080, 1080);
    // The match setting is left at its default, which follows the width: 1080 / 1080 gives a scale
    // of 1, and the margin and size are now 10 and 100 pixels.
    ExpectRect(corner.ScreenRect(), {970, 970}, {1070, 1070});
    EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(-10, -10));
}

TEST_F(RectTransformTest, ScaleWithScreenSizeBlendsTheTwoRatiosLogarithmically) {
    struct Case {
        glm::ivec2 screen;
        float match;
        float scale;
    };
    Canvas& canvas = MakeCanvas();
    canvas.SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    // The ratios are screen width over 1080 and height over 1920. A match of 0 takes the width's
    // ratio and 1 the height's. In between they are averaged as logarithms, so doubling one and
    // halving the other cancels out: 2 and 0.5 give 1, where a plain average would give 1.25.
    // Ratios of 2 and 1 give the square root of 2.
    for (const Case& c : std::vector<Case>{{{540, 1920}, 0.0f, 0.5f},
                                           {{540, 1920}, 1.0f, 1.0f},
                                           {{2160, 960}, 0.5f, 1.0f},
                                           {{2160, 1920}, 0.5f, 1.41421356f}}) {
        eng::Screen::SetSize(c.screen.x, c.screen.y);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(RectTransformTest, ScreenPointsAreTestedAgainstTheRectangleAsPlaced) {
    Canvas& canvas = MakeCanvas();
    // Spans x 440 to 640 and y 950 to 970, so the first point is near its right end and the second
    // is well above it.
    RectTransform& bar = MakeElement(canvas, "Bar", {.size = {200, 20}});  // centred at (540, 960)
    EXPECT_TRUE(bar.ContainsScreenPoint({630, 960}));
    EXPECT_FALSE(bar.ContainsScreenPoint({540, 1040}));

    // Turns about the pivot in the bar's middle, so the centre stays put and the two answers swap.
    // A test against the unrotated rectangle would miss this.
    bar.GetNode().SetLocalEulerAngles({0, 0, 90});  // now 20 wide and 200 high
    EXPECT_FALSE(bar.ContainsScreenPoint({630, 960}));
    EXPECT_TRUE(bar.ContainsScreenPoint({540, 1040}));

    // With no width or height left, the bar contains no point, not even its own centre, and the
    // zero scale must not upset the test.
    bar.GetNode().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(bar.ContainsScreenPoint({540, 960}));
}

}  // namespace

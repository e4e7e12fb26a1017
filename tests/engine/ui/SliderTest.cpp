/*
 * Drives a Slider through SetValue and checks two results: the values it announces to a listener,
 * and the screen rectangles of the fill and handle it moves. The rectangles are read right after
 * the value is set, with no frame run in between.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using eng::RectTransform;
using eng::Slider;

class SliderTest : public test::UiTest {};

TEST_F(SliderTest, TheValueIsClampedAndEachChangeIsAnnouncedOnce) {
    eng::Canvas& canvas = MakeCanvas();
    Slider& slider = MakeElement(canvas, "Bar", {}).GetSceneObject().AddComponent<Slider>();
    std::vector<float> announced;
    slider.onValueChanged.Add([&announced](float value) { announced.push_back(value); });
    for (const float value : {0.25f, 0.25f, 1.5f, -3.0f, 0.0f})
        slider.SetValue(value);
    // The second 0.25 changes nothing and is silent, 1.5 is held to 1, -3 to 0, and the closing 0
    // already equals the stored value.
    EXPECT_EQ(announced, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    EXPECT_EQ(slider.Value(), 0.0f);
}

TEST_F(SliderTest, TheFillAndTheHandleFollowTheValueAlongTheBar) {
    eng::Canvas& canvas = MakeCanvas();
    RectTransform& bar = MakeElement(
        canvas, "Bar", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {400, 40}});
    RectTransform& fill =
        MakeElement(bar, "Fill", {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .size = {0, 0}});
    RectTransform& handle =
        MakeElement(bar, "Handle", {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .size = {20, 0}});
    Slider& slider = bar.GetSceneObject().AddComponent<Slider>();
    slider.SetFillRect(fill);
    slider.SetHandleRect(handle);

    slider.SetValue(0.75f);
    // The bar starts at screen x 0 and is 400 wide, so 0.75 puts the fill's right edge at 0.75 *
    // 400 = 300.
    EXPECT_FLOAT_EQ(fill.ScreenRect().max.x, 300.0f);
    EXPECT_FLOAT_EQ(fill.ScreenRect().min.x, 0.0f);
    EXPECT_FLOAT_EQ(handle.ScreenRect().Center().x, 300.0f);
    EXPECT_FLOAT_EQ(handle.ScreenRect().Size().y, 40.0f);
}

}  // namespace

/*
 * Plays touches and mouse drags on a floating joystick and checks its axes, its handle and whether
 * its background is shown. The fixture builds the whole hierarchy while a scene loads, and the
 * tests then advance a few frames at a time and look at the state between input events. Input and
 * screen rectangles are in pixels, while the radius and anchored positions are in canvas units,
 * two to a pixel here.
 */
#include <gtest/gtest.h>

#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using eng::FloatingJoystick;
using At = eng::ScriptedInput::At;

// The joystick covers the lower half of the screen. Its background is 200 canvas units wide,
// so its radius is 100 units: 50 pixels on this half-size screen.
class FloatingJoystickTest : public test::UiTest {
protected:
    // Built with the scene, as a level builds it: the joystick hides its background when the
    // scene's objects are enabled.
    void SetUp() override {
        UiTest::SetUp();
        // Half the canvas's reference size in both directions, which gives the scale of 0.5 that
        // the numbers in the tests rest on.
        eng::Screen::SetSize(540, 960);
        LoadScene([this](eng::Scene& scene) {
            _scene = &scene;
            MakeEventSystem();
            eng::Canvas& canvas = MakeCanvas();
            canvas.SetScaleMode(eng::Canvas::ScaleMode::ScaleWithScreenSize);
            eng::Image& area =
                MakeImage(canvas, "Area", {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {0, 0}});
            _background =
                MakeImage(area, "Background", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = {200, 200}})
                    .GetRectTransform()
                    .Get();
            // A child of the background, so it travels with it, and its anchored position is the
            // offset from the background's centre.
            _handle = MakeImage(*_background, "Handle", {.size = {80, 80}}).GetRectTransform().Get();
            _joystick = &area.GetSceneObject().AddComponent<FloatingJoystick>();
            // Both parts are handed over inside the loading callback, before the scene's objects
            // are enabled, so the joystick already knows what to hide.
            _joystick->SetBackground(*_background);
            _joystick->SetHandle(*_handle);
        });
    }

    bool BackgroundShown() const { return _background->GetSceneObject().ActiveSelf(); }

    eng::RectTransform* _background = nullptr;
    eng::RectTransform* _handle = nullptr;
    FloatingJoystick* _joystick = nullptr;
};

TEST_F(FloatingJoystickTest, ItAppearsAtThePressAndItsAxesFollowTheDragWithinItsRadius) {
    EXPECT_FALSE(BackgroundShown());
    EXPECT_FLOAT_EQ(_joystick->Radius(), 100.0f);
    Script()
        .TouchPress(At::Frame(0), 0, {200, 150})
        .TouchMove(At::Frame(1), 0, {225, 150})
        .TouchMove(At::Frame(2), 0, {200, 50})
        .TouchMove(At::Frame(3), 0, {300, 250})
        .TouchRelease(At::Frame(4), 0);

    // One frame per step, so the checks see the result of a single scripted event.
    Frames(1);
    EXPECT_TRUE(BackgroundShown());
    EXPECT_EQ(_background->ScreenRect().Center(), glm::vec2(200, 150));
    EXPECT_EQ(_joystick->Direction(), glm::vec2(0, 0));

    Frames(1);
    // The finger is 25 pixels right of the press, which is 50 units, half the radius of 100.
    EXPECT_FLOAT_EQ(_joystick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(_joystick->Vertical(), 0.0f);
    EXPECT_EQ(_handle->AnchoredPosition(), glm::vec2(50, 0));

    Frames(1);  // twice the radius straight down: held at the rim
    EXPECT_FLOAT_EQ(_joystick->Horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(_joystick->Vertical(), -1.0f);
    // The finger is 100 pixels, or 200 units, below the press, but the handle stops at 100.
    EXPECT_EQ(_handle->AnchoredPosition(), glm::vec2(0, -100));

    Frames(1);  // far up and to the right: a unit diagonal
    // An offset of (200, 200) units is about 283 long. It is shortened to length 1 as a vector,
    // keeping its direction, rather than clamped per axis, which would give (1, 1).
    EXPECT_NEAR(_joystick->Horizontal(), 0.70710678f, 1e-6f);
    EXPECT_NEAR(_joystick->Vertical(), 0.70710678f, 1e-6f);

    Frames(1);
    EXPECT_FALSE(BackgroundShown());
    EXPECT_EQ(_joystick->Direction(), glm::vec2(0, 0));
    // The handle is centred again on release, so the next press does not start with an old offset.
    EXPECT_EQ(_handle->AnchoredPosition(), glm::vec2(0, 0));
}

TEST_F(FloatingJoystickTest, APressOutsideItsAreaLeavesItHidden) {
    // The area ends at y 480. The press at 700 is above it and the drag ends inside it at 300, so
    // entering the area with the button already down must not start the joystick.
    Script().MousePress(At::Frame(0), {270, 700}).MouseDrag(At::Frame(1), At::Frame(3), {270, 300});
    Frames(4);
    EXPECT_FALSE(BackgroundShown());
    EXPECT_EQ(_joystick->Direction(), glm::vec2(0, 0));
}

TEST_F(FloatingJoystickTest, ASmallPushInsideTheDeadZoneReadsZeroAndSwitchingOffZeroesIt) {
    _joystick->SetDeadZone(0.2f);
    Script()
        .MousePress(At::Frame(0), {200, 150})
        .MouseMove(At::Frame(1), {205, 150})
        .MouseMove(At::Frame(2), {240, 150});
    Frames(2);
    // 5 pixels are 10 units, a push of 0.1, below the dead zone of 0.2.
    EXPECT_EQ(_joystick->Direction(), glm::vec2(0, 0));
    Frames(1);
    // 40 pixels are 80 units. Past the dead zone the push is reported as it is; stretching the
    // remaining range would give 0.75.
    EXPECT_FLOAT_EQ(_joystick->Horizontal(), 0.8f);

    // The mouse is still down and no frame runs before the checks, so disabling has to reset the
    // joystick by itself.
    _joystick->SetEnabled(false);
    EXPECT_EQ(_joystick->Direction(), glm::vec2(0, 0));
    EXPECT_FALSE(BackgroundShown());
}

}  // namespace

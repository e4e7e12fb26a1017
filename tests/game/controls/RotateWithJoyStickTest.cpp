// Joystick steering, driven as a person would: a scripted thumb on the on-screen stick.
#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedThumb.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/controls/RotateWithJoyStick.h"
#include "tests/engine/ui/UiTest.h"

namespace {

class RotateWithJoyStickTest : public test::UiTest {
protected:
    // A stick over the lower half of the screen (radius 100 pixels) and a character facing +Z.
    void Build(float turnSpeedRadians) {
        LoadScene([&](eng::Scene& scene) {
            _scene = &scene;
            MakeEventSystem();
            eng::Image& area = MakeImage(MakeCanvas(), "JoystickArea",
                                         {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {0, 0}});
            eng::RectTransform& background =
                *MakeImage(area, "Background", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = {200, 200}})
                     .GetRectTransform();
            eng::RectTransform& handle =
                *MakeImage(background, "Handle", {.size = {80, 80}}).GetRectTransform();
            _joystick = &area.GetSceneObject().AddComponent<eng::FloatingJoystick>();
            _joystick->SetBackground(background);
            _joystick->SetHandle(handle);

            _character = &scene.CreateObject("Player").GetNode();
            auto& steering = _character->Owner().AddComponent<game::RotateWithJoyStick>();
            steering.SetJoystick(*_joystick);
            steering.SetTurnSpeed(turnSpeedRadians);
        });
    }

    eng::ScriptedThumb Thumb(bool touch = false) {
        return eng::ScriptedThumb(
            Script(),
            {.pressPosition = {540, 500}, .reachPixels = _joystick->RadiusPixels(), .touch = touch});
    }

    float Yaw() const { return _character->EulerAngles().y; }

    eng::FloatingJoystick* _joystick = nullptr;
    eng::Node* _character = nullptr;
};

TEST_F(RotateWithJoyStickTest, TheHeadingTurnsTowardsThePushAtMostItsTurnSpeed) {
    struct Row {
        const char* name;
        eng::RuntimePlatform platform;
        float turnSpeedDegrees;  // per second
        int heldFrames;          // frames after the push lands
        float expectedYaw;
    };
    const Row rows[] = {
        {"a quarter of the way", eng::RuntimePlatform::LinuxPlayer, 90.0f, 15, 22.5f},
        {"faster, twice as far", eng::RuntimePlatform::LinuxPlayer, 180.0f, 15, 45.0f},
        {"it stops at the push, never past", eng::RuntimePlatform::LinuxPlayer, 180.0f, 60, 90.0f},
        // A still finger is not dispatched a hold, so only the frame the thumb moved turns.
        {"a still finger turns once", eng::RuntimePlatform::Android, 90.0f, 15, 1.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eng::Engine::Reset();
        eng::Application::SetPlatform(row.platform);
        Build(row.turnSpeedDegrees * eng::Mathf::DEG_TO_RAD);
        eng::ScriptedThumb thumb = Thumb(row.platform == eng::RuntimePlatform::Android);
        EXPECT_FLOAT_EQ(_joystick->RadiusPixels(), 100.0f);
        thumb.Press();
        thumb.Push({1, 0});  // full right: world +X, a quarter turn away
        Frames(1 + row.heldFrames);
        EXPECT_FLOAT_EQ(_joystick->Horizontal(), 1.0f);
        EXPECT_NEAR(Yaw(), row.expectedYaw, 1e-2f);
    }
}

TEST_F(RotateWithJoyStickTest, AStickAtRestKeepsTheHeading) {
    Build(eng::Mathf::PI);
    _character->SetEulerAngles({0, 90, 0});
    eng::ScriptedThumb thumb = Thumb();
    thumb.Press();  // held still where it landed: the stick reads (0, 0) every frame
    Frames(10);
    EXPECT_EQ(_joystick->Direction(), glm::vec2(0, 0));
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);

    thumb.Push({0, -1});  // then pulled back: turns on towards -Z from where it was
    Frames(2);
    EXPECT_NEAR(Yaw(), 96.0f, 1e-2f);  // 3 degrees a frame
}

TEST_F(RotateWithJoyStickTest, StraightBackTurnsLevelToTheRightAndRoundToTheBack) {
    Build(eng::Mathf::PI);  // half a turn a second
    eng::ScriptedThumb thumb = Thumb();
    thumb.Press();
    thumb.Push({0, -1});  // exactly against the heading
    Frames(2);
    EXPECT_GT(Yaw(), 1.0f);  // to the right, towards +X
    EXPECT_LT(Yaw(), 10.0f);
    for (int frame = 0; frame < 70; ++frame) {
        Frames(1);
        ASSERT_NEAR(_character->Forward().y, 0.0f, 1e-5f) << "frame " << frame;
    }
    EXPECT_NEAR(_character->Forward().z, -1.0f, 1e-5f);
}

}  // namespace

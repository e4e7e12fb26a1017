// The player's wall turn, stepped at 1/64 s so that 32 frames make exactly half a second.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/bricks/BrickManager.h"
#include "game/characters/PlayerLogic.h"
#include "game/characters/RotateToGivenPos.h"
#include "game/controls/RotateWithJoyStick.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/OwnedEventTestPeer.h"

namespace {

constexpr double STEP_SECONDS = 1.0 / 64.0;

class PlayerLogicTest : public test::HeadlessTest {
protected:
    // The player stands east of the centre, facing north (+Z), with joystick steering on.
    void SetUp() override {
        HeadlessTest::SetUp();
        LoadScene([this](eng::Scene& scene) {
            eng::SceneObject& player = scene.CreateObject("Player");
            _stack = &player.AddComponent<game::BrickManager>();
            _joystick = &player.AddComponent<game::RotateWithJoyStick>();
            _turning = &player.AddComponent<game::RotateToGivenPos>();
            _turning->SetTurnSpeed(4.0f);
            _turning->SetEnabled(false);
            _logic = &player.AddComponent<game::PlayerLogic>();
            _logic->SetBrickManager(*_stack);
            _logic->SetRotateWithJoyStick(*_joystick);
            _logic->SetRotateToGivenPos(*_turning);
            _node = &player.GetNode();
            _node->SetPosition({5, 0, 0});
        });
    }

    static void Steps(int frames) { eng::Engine::RunFrames(frames, STEP_SECONDS); }
    bool JoystickSteers() const { return _joystick->Enabled() && !_turning->Enabled(); }
    void HitWall() { eng::OwnedEventTestPeer::Invoke(_stack->onHitPlayerWall); }

    game::BrickManager* _stack = nullptr;
    game::RotateWithJoyStick* _joystick = nullptr;
    game::RotateToGivenPos* _turning = nullptr;
    game::PlayerLogic* _logic = nullptr;
    eng::Node* _node = nullptr;
};

TEST_F(PlayerLogicTest, AHitTurnsTowardsTheCentreForHalfASecondAndGivesTheJoystickBackOneFrameLater) {
    Steps(3);
    EXPECT_TRUE(JoystickSteers());  // untouched until the first hit

    HitWall();  // the first step runs at once: 1/64 s
    EXPECT_FALSE(JoystickSteers());
    EXPECT_TRUE(_turning->Enabled());
    Steps(31);  // the frame in which 0.5 s has gathered still turns
    EXPECT_FALSE(JoystickSteers());
    EXPECT_FALSE(_logic->IsRotating());
    const float yaw = _node->EulerAngles().y;
    EXPECT_GT(yaw, 270.0f);  // swung most of the way round towards the west, where the centre lies
    EXPECT_LT(yaw, 300.0f);
    Steps(1);
    EXPECT_TRUE(JoystickSteers());
    Steps(5);
    EXPECT_FLOAT_EQ(_node->EulerAngles().y, yaw);  // no more turning
}

TEST_F(PlayerLogicTest, ASecondHitResetsTheSharedTimerWhichBothTurnsThenFeed) {
    HitWall();
    Steps(19);  // 0.3 s
    HitWall();  // timer back to 0, plus this turn's first step
    // Two turns add 2/64 s a frame: 1/64 + 15 × 2/64 is still short of half a second.
    Steps(15);
    EXPECT_FALSE(JoystickSteers());
    EXPECT_TRUE(_logic->IsRotating());
    // The next frame reaches it, and the turn that steps second gives the joystick back at once.
    Steps(1);
    EXPECT_TRUE(JoystickSteers());
    Steps(1);  // the other turn ends too, restoring the same
    EXPECT_TRUE(JoystickSteers());
    HitWall();  // no turn left alive: a new hit turns on its own again
    Steps(31);
    EXPECT_FALSE(JoystickSteers());
    Steps(1);
    EXPECT_TRUE(JoystickSteers());
}

}  // namespace

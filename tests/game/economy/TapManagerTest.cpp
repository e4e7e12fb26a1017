// The tap boost, stepped at 1/64 s so that 32 frames make exactly half a second.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/economy/TapManager.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using At = eng::ScriptedInput::At;

class TapManagerTest : public test::UiTest {
protected:
    // A button-sized UI element at the screen's centre; the rest is play area.
    void SetUp() override {
        UiTest::SetUp();
        LoadScene([this](eng::Scene& scene) {
            _scene = &scene;
            MakeEventSystem();
            MakeImage(MakeCanvas(), "Button", {.size = {200, 100}});
            _tap = &scene.CreateObject("TapManager").AddComponent<game::TapManager>();
            _tap->SetMaxFactor(3.0f);
        });
    }

    static void Steps(int frames) { eng::Engine::RunFrames(frames, 1.0 / 64.0); }

    game::TapManager* _tap = nullptr;
};

TEST_F(TapManagerTest, ATapOnThePlayAreaBoostsForHalfASecondAndATapOnTheUiDoesNot) {
    Script()
        .MousePress(At::Frame(0), {540, 960})  // on the element
        .MouseRelease(At::Frame(1))
        .MousePress(At::Frame(4), {540, 300})
        .MouseRelease(At::Frame(5));
    Steps(4);
    EXPECT_FLOAT_EQ(_tap->factor, 1.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(_tap->factor, 3.0f);
    Steps(32);  // exactly half a second of frame time later: still on
    EXPECT_FLOAT_EQ(_tap->factor, 3.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(_tap->factor, 1.0f);
}

TEST_F(TapManagerTest, ASecondTapRestartsTheHalfSecond) {
    Script()
        .MousePress(At::Frame(0), {100, 100})
        .MouseRelease(At::Frame(1))
        .MousePress(At::Frame(19), {100, 100})  // 0.3 s later
        .MouseRelease(At::Frame(20));
    Steps(20 + 32);
    EXPECT_FLOAT_EQ(_tap->factor, 3.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(_tap->factor, 1.0f);
}

}  // namespace

/*
 * Feeds scripted mouse and touch input through an event system and counts the onClick calls a
 * Button makes. SetUp builds one button whose listener increments a shared counter, Press plays a
 * whole press, move and release, and the tests compare the counter with what the gesture should
 * give. The counter keeps running through a test unless the test resets it.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using eng::Button;
using At = eng::ScriptedInput::At;

// The middle of a 1080 by 1920 screen. The 300 by 100 background is centred there and spans x 390
// to 690, so a release 100 pixels to the right, at 640, is still on the button.
constexpr glm::vec2 ON_BUTTON{540, 960};
constexpr glm::vec2 OFF_BUTTON{100, 100};

class ButtonTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeEventSystem();
        _canvas = &MakeCanvas();
        eng::Image& background = MakeImage(*_canvas, "Buy", {.size = {300, 100}});
        _button = &background.GetSceneObject().AddComponent<Button>();
        _button->onClick.Add([this] { ++_clicks; });
    }

    // Presses at `from` on frame 0, releases at `to` on frame 3, as a mouse or as a finger.
    void Press(glm::vec2 from, glm::vec2 to, bool touch = false) {
        eng::ScriptedInput& script = Script();
        if (touch) {
            // The release carries no position, so the move has to come at least a frame earlier to
            // bring the pointer to its end point.
            script.TouchPress(At::Frame(0), 0, from)
                .TouchMove(At::Frame(2), 0, to)
                .TouchRelease(At::Frame(3), 0);
        } else {
            script.MousePress(At::Frame(0), from).MouseMove(At::Frame(2), to).MouseRelease(At::Frame(3));
        }
        // Runs frames 0 to 4, one past the release.
        Frames(5);
    }

    eng::Canvas* _canvas = nullptr;
    Button* _button = nullptr;
    int _clicks = 0;
};

TEST_F(ButtonTest, AClickNeedsPressAndReleaseOverTheButton) {
    struct Case {
        std::string name;
        glm::vec2 from;
        glm::vec2 to;
        bool touch;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"press and release on it", ON_BUTTON, ON_BUTTON + glm::vec2(100, 0), false, 1},
        {"the same with a finger", ON_BUTTON, ON_BUTTON, true, 1},
        {"dragged off before release", ON_BUTTON, OFF_BUTTON, false, 0},
        {"pressed elsewhere, released on it", OFF_BUTTON, ON_BUTTON, false, 0},
        {"neither on it", OFF_BUTTON, OFF_BUTTON, true, 0},
    };
    for (const Case& c : cases) {
        // The cases share one button, so a click left over from the previous case would be counted
        // again.
        _clicks = 0;
        Press(c.from, c.to, c.touch);
        EXPECT_EQ(_clicks, c.clicks) << c.name;
    }
}

TEST_F(ButtonTest, AClickOnALabelInsideTheButtonIsTheButtonsClick) {
    // The caption lies over the button's centre and is itself a raycast target, so it is hit first
    // and the click has to find its way up to the parent.
    MakeElement(*_button, "Caption", {}).GetSceneObject().AddComponent<eng::Text>();
    Press(ON_BUTTON, ON_BUTTON);
    EXPECT_EQ(_clicks, 1);
}

TEST_F(ButtonTest, PressedOnOneButtonAndReleasedOnAnotherNeitherClicks) {
    eng::Image& other =
        MakeImage(*_canvas, "Sell", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}});
    int otherClicks = 0;
    other.GetSceneObject().AddComponent<Button>().onClick.Add([&otherClicks] { ++otherClicks; });
    // Both directions are tried, and both counters checked, so a click credited to either the
    // pressed or the released button would show.
    Press(ON_BUTTON, OFF_BUTTON);
    Press(OFF_BUTTON, ON_BUTTON);
    EXPECT_EQ(_clicks, 0);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(ButtonTest, ANonInteractableDisabledOrHiddenButtonTakesNoClick) {
    _button->SetInteractable(false);
    Press(ON_BUTTON, ON_BUTTON);
    // Each switch is restored before the next is thrown, so every press is blocked by one cause
    // alone. A click in any of the three leaves the counter above zero.
    _button->SetInteractable(true);
    _button->SetEnabled(false);
    Press(ON_BUTTON, ON_BUTTON);
    _button->SetEnabled(true);
    _button->GetSceneObject().SetActive(false);
    Press(ON_BUTTON, ON_BUTTON);
    EXPECT_EQ(_clicks, 0);

    // Switched off between press and release: no click either.
    _button->GetSceneObject().SetActive(true);
    Script().MousePress(At::Frame(0), ON_BUTTON).MouseRelease(At::Frame(2));
    // Plays just the press on frame 0, while the button still works. The release on frame 2 falls
    // in the next batch, after the switch.
    Frames(1);
    _button->SetInteractable(false);
    Frames(3);
    EXPECT_EQ(_clicks, 0);
}

TEST_F(ButtonTest, AThrowingListenerIsLoggedAndLaterClicksStillArrive) {
    // Added after the counting listener from SetUp, which still has to count both clicks.
    _button->onClick.Add([] { throw std::runtime_error("shop closed"); });
    Press(ON_BUTTON, ON_BUTTON);
    // Checked before the second press, which makes the listener throw again. The log text must
    // hold both the exception's message and the path of the object, component and event.
    EXPECT_EQ(ErrorsContaining("shop closed"), 1);
    EXPECT_EQ(ErrorsContaining("Buy/Button.onClick"), 1);
    Press(ON_BUTTON, ON_BUTTON);
    EXPECT_EQ(_clicks, 2);
}

}  // namespace

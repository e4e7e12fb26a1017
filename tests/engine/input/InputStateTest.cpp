/*
 * Plays scripted mouse, touch and key events through the input system and checks what a game would
 * read on each frame. A test installs a script, steps frames and turns the state into short
 * strings, so a whole sequence can be compared at once. Frame numbers count from the script's
 * installation, with frame 0 being the first one stepped afterwards. Touches also drive mouse
 * button 0 and the pointer, so several tests read both sides.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/HeadlessTest.h"

namespace {

using eng::InputState;
using eng::Key;
using eng::ScriptedInput;
using eng::TouchPhase;
using At = eng::ScriptedInput::At;

// One frame of mouse button 0 as the game reads it: "D" down, "H" held, "U" up, "-" none.
std::string MouseLetters() {
    // Letters can combine: a press reads "DH", because the button already counts as held on that
    // frame, while a release reads "U" alone.
    std::string letters;
    if (InputState::GetMouseButtonDown(0))
        letters += 'D';
    if (InputState::GetMouseButton(0))
        letters += 'H';
    if (InputState::GetMouseButtonUp(0))
        letters += 'U';
    return letters.empty() ? "-" : letters;
}

// The first touch's phase, or "none".
std::string FirstTouchPhase() {
    if (InputState::TouchCount() == 0)
        return "none";
    // Listing every phase without a default lets the compiler warn when a new one is added.
    switch (InputState::GetTouch(0).phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

class InputStateTest : public test::HeadlessTest {
protected:
    // Installs a fresh script as the source; the input system owns it.
    ScriptedInput& Script() {
        auto script = std::make_unique<ScriptedInput>();
        // Moving the unique_ptr leaves the script itself in place, so the reference still works
        // and callers can add steps after installation.
        ScriptedInput& ref = *script;
        InputState::SetSource(std::move(script));
        return ref;
    }

    // Steps `count` frames, recording `read()` after each.
    template <class F>
    static std::vector<std::string> Record(int count, F read) {
        // With a freshly installed script, entry i of the result is the state on At::Frame(i).
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            Frames(1);
            seen.push_back(read());
        }
        return seen;
    }
};

TEST_F(InputStateTest, MouseButtonPhasesAndPositionFollowTheScript) {
    Script()
        .MousePress(At::Frame(1), {10, 20})
        .MouseDrag(At::Frame(2), At::Frame(4), {40, 20})
        .MouseRelease(At::Frame(5));
    std::vector<float> xs;
    const auto letters = Record(7, [&xs] {
        xs.push_back(InputState::MousePosition().x);
        return MouseLetters();
    });
    EXPECT_EQ(letters, (std::vector<std::string>{"-", "DH", "H", "H", "H", "U", "-"}));
    // The drag runs from x = 10 on frame 2 to x = 40 on frame 4, so frame 3 is halfway at 25. The
    // position stays put after the release.
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 10, 25, 40, 40, 40}));
}

TEST_F(InputStateTest, TouchPhasesSeparateMovingFromStillFrames) {
    Script()
        .TouchPress(At::Frame(0), 7, {100, 100})
        .TouchMove(At::Frame(3), 7, {110, 95})
        .TouchRelease(At::Frame(5), 7);
    std::vector<glm::vec2> deltas;
    const auto phases = Record(7, [&deltas] {
        if (InputState::TouchCount() > 0)
            deltas.push_back(InputState::GetTouch(0).deltaPosition);
        return FirstTouchPhase();
    });
    // A held finger reads Moved only on a frame in which its position changes. The released touch
    // is still listed once, as Ended, and is gone on the next frame.
    EXPECT_EQ(phases, (std::vector<std::string>{"Began", "Stationary", "Stationary", "Moved", "Stationary",
                                                "Ended", "none"}));
    // Six deltas for seven frames, since the last frame has no touch. The move from (100, 100) to
    // (110, 95) gives (10, -5), and the delta falls back to zero afterwards.
    ASSERT_EQ(deltas.size(), 6u);
    EXPECT_EQ(deltas[3], glm::vec2(10, -5));
    EXPECT_EQ(deltas[4], glm::vec2(0, 0));
}

TEST_F(InputStateTest, ACancelledTouchEndsCancelledAndReleasesTheMouseButton) {
    Script().TouchPress(At::Frame(0), 1, {5, 5}).TouchCancel(At::Frame(2), 1);
    // Three frames end on frame 2, the one with the cancellation. For the mouse button it counts
    // as an ordinary release.
    Frames(3);
    EXPECT_EQ(FirstTouchPhase(), "Canceled");
    EXPECT_EQ(MouseLetters(), "U");
    Frames(1);
    EXPECT_EQ(InputState::TouchCount(), 0);
}

TEST_F(InputStateTest, APressAndReleaseInOneFrameAreSeenOnTwoFrames) {
    Script().MousePress(At::Frame(0), {1, 1}).MouseRelease(At::Frame(0));
    // The release is held back one frame, so that a quick tap is not lost to code that reads the
    // state once a frame.
    EXPECT_EQ(Record(3, MouseLetters), (std::vector<std::string>{"DH", "U", "-"}));

    ScriptedInput& touch = Script();
    // Three events for one finger on the same frame are spread over three frames, in order, with
    // the second press starting a new touch.
    touch.TouchPress(At::Frame(0), 4, {9, 9})
        .TouchRelease(At::Frame(0), 4)
        .TouchPress(At::Frame(0), 4, {8, 8});
    EXPECT_EQ(Record(4, FirstTouchPhase),
              (std::vector<std::string>{"Began", "Ended", "Began", "Stationary"}));
}

TEST_F(InputStateTest, TheFirstFingerDrivesMouseButtonZeroAndThePointerPosition) {
    Script()
        .TouchPress(At::Frame(0), 3, {50, 60})
        .TouchPress(At::Frame(1), 4, {500, 600})
        .TouchMove(At::Frame(2), 3, {70, 80})
        .TouchMove(At::Frame(2), 4, {520, 620})
        .TouchRelease(At::Frame(3), 3);
    Frames(1);
    EXPECT_EQ(MouseLetters(), "DH");
    EXPECT_EQ(InputState::MousePosition(), glm::vec2(50, 60));
    Frames(2);
    EXPECT_EQ(InputState::TouchCount(), 2);
    EXPECT_EQ(MouseLetters(), "H");
    EXPECT_EQ(InputState::MousePosition(), glm::vec2(70, 80));
    Frames(1);
    // The button goes up with finger 3 even though finger 4 is still down.
    EXPECT_EQ(MouseLetters(), "U");
}

TEST_F(InputStateTest, WithMultiTouchOffAFingerThatLandsBesideAnotherIsNeverSeen) {
    // Finger 2 lands while finger 1 is down and stays ignored for its whole life, even when it
    // moves alone on frame 4. Finger 3 lands with no other touch active, so it is seen.
    InputState::SetMultiTouchEnabled(false);
    Script()
        .TouchPress(At::Frame(0), 1, {10, 10})
        .TouchPress(At::Frame(1), 2, {20, 20})
        .TouchRelease(At::Frame(2), 1)
        .TouchMove(At::Frame(4), 2, {25, 25})
        .TouchPress(At::Frame(5), 3, {30, 30});
    std::vector<int> ids;
    const auto counts = Record(6, [&ids] {
        ids.push_back(InputState::TouchCount() > 0 ? InputState::GetTouch(0).fingerId : -1);
        return std::to_string(InputState::TouchCount());
    });
    // Frame 2 still counts one touch, because finger 1 is listed as Ended on the frame it lifts.
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "1", "1", "0", "0", "1"}));
    EXPECT_EQ(ids, (std::vector<int>{1, 1, 1, -1, -1, 3}));
    EXPECT_FALSE(InputState::MultiTouchEnabled());
}

TEST_F(InputStateTest, WithMultiTouchOnFingersAreListedInTheOrderTheyWentDown) {
    // The larger id goes down first, so sorting by id would fail the checks below.
    Script().TouchPress(At::Frame(0), 9, {1, 1}).TouchPress(At::Frame(0), 2, {2, 2});
    Frames(1);
    ASSERT_EQ(InputState::TouchCount(), 2);
    EXPECT_EQ(InputState::GetTouch(0).fingerId, 9);
    EXPECT_EQ(InputState::GetTouch(1).fingerId, 2);
    EXPECT_THROW(InputState::GetTouch(2), eng::IndexOutOfRangeError);
    EXPECT_THROW(InputState::GetTouch(-1), eng::IndexOutOfRangeError);
}

TEST_F(InputStateTest, KeysCountOnlyOnTheFrameTheyWentDown) {
    // The script never releases the key, so the "-" on frame 2 shows that holding it does not
    // count as down.
    Script().KeyPress(At::Frame(1), Key::Space);
    EXPECT_EQ(Record(3, [] { return std::string(InputState::GetKeyDown(Key::Space) ? "down" : "-"); }),
              (std::vector<std::string>{"-", "down", "-"}));
    EXPECT_FALSE(InputState::GetKeyDown(Key::Escape));
}

TEST_F(InputStateTest, StepsInSecondsFireOnTheFirstFrameAtOrAfterTheirTime) {
    // At 60 frames a second the seventh frame is the first at 0.1 s on the script's clock.
    ScriptedInput& script = Script();
    script.MousePress(At::Seconds(0.1), {0, 0}).MouseDrag(At::Seconds(0.1), At::Seconds(0.2), {60, 0});
    // Six frames reach script frame 5, at 5/60 s or about 0.083 s. Frame 6 is at 0.1 s and fires
    // the press.
    Frames(6);
    EXPECT_EQ(MouseLetters(), "-");
    Frames(1);
    EXPECT_EQ(MouseLetters(), "DH");
    // Thirteen frames in all end on frame 12, at 12/60 = 0.2 s, where the drag arrives.
    Frames(6);
    EXPECT_FLOAT_EQ(InputState::MousePosition().x, 60.0f);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.CurrentFrame(), 12);
}

TEST_F(InputStateTest, ADragTimedInTwoUnitsIsRefused) {
    // The error comes while the script is being built, so it need not be installed as a source.
    ScriptedInput script;
    EXPECT_THROW(script.MouseDrag(At::Frame(0), At::Seconds(1), {1, 1}), std::invalid_argument);
}

TEST_F(InputStateTest, WithoutASourceNothingIsPressedAndBadButtonsAreErrors) {
    Frames(1);
    EXPECT_EQ(InputState::TouchCount(), 0);
    EXPECT_EQ(MouseLetters(), "-");
    EXPECT_TRUE(InputState::MultiTouchEnabled());
    // A button number outside the range throws instead of reading as not pressed.
    EXPECT_THROW(InputState::GetMouseButton(3), eng::IndexOutOfRangeError);
    EXPECT_THROW(InputState::GetMouseButtonDown(-1), eng::IndexOutOfRangeError);
}

TEST_F(InputStateTest, ANewSourceForgetsWhatTheOldOneHeld) {
    Script().MousePress(At::Frame(0), {1, 1}).TouchPress(At::Frame(0), 5, {2, 2});
    Frames(1);
    ASSERT_TRUE(InputState::GetMouseButton(0));
    // The new script is empty and the old one never released anything, so state carried over would
    // still show as held.
    Script();
    Frames(1);
    EXPECT_FALSE(InputState::GetMouseButton(0));
    EXPECT_EQ(InputState::TouchCount(), 0);
}

}  // namespace

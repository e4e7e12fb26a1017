/*
 * Drives a scripted thumb through frames and reads the outcome back through the global input
 * state. Gestures queued in one go must still come out one per frame, as press, drag with lift,
 * then press again.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/ScriptedThumb.h"
#include "tests/support/HeadlessTest.h"

namespace {

using eng::InputState;

using ScriptedThumbTest = test::HeadlessTest;

TEST_F(ScriptedThumbTest, PushesAndLiftsWaitForThePressAndAPressForTheLift) {
    auto owned = std::make_unique<eng::ScriptedInput>();
    // The thumb is built before the source is given away; moving the unique_ptr does not relocate
    // the object, so the thumb's source stays valid.
    eng::ScriptedThumb thumb(*owned, {.pressPosition = {200, 100}, .reachPixels = 50});
    InputState::SetSource(std::move(owned));
    thumb.Press();
    thumb.Push({1, -1});
    thumb.Lift();
    thumb.Press();  // all asked for before the first frame

    Frames(1);
    EXPECT_TRUE(InputState::GetMouseButtonDown(0));
    EXPECT_EQ(InputState::MousePosition(), glm::vec2(200, 100));
    Frames(1);
    EXPECT_TRUE(InputState::GetMouseButtonUp(0));
    // The push is scaled by the reach and added to the press position: (200 + 1 * 50, 100 - 1 *
    // 50) = (250, 50).
    EXPECT_EQ(InputState::MousePosition(), glm::vec2(250, 50));
    Frames(1);
    EXPECT_TRUE(InputState::GetMouseButtonDown(0));
    EXPECT_EQ(InputState::MousePosition(), glm::vec2(200, 100));
    EXPECT_TRUE(thumb.IsDown());
}

}  // namespace

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "tests/game/flow/FlowTest.h"

namespace {

using LevelUnloadTest = test::FlowTest;

// The level's subscribers reach objects under other roots when they are disabled (the game
// manager unsubscribes from the match timer), so the whole level is disabled before any of it goes.
TEST_F(LevelUnloadTest, NextRetryAndQuitLogNothing) {
    LoadBuild(2, 2);
    Frames(3);
    eng::SceneManager::LoadScene(3);  // next
    Frames(3);
    eng::SceneManager::LoadScene(3);  // retry
    Frames(3);
    eng::Engine::SendApplicationQuit();
    eng::Engine::Reset();  // quit
    EXPECT_THAT(CapturedLines(), ::testing::IsEmpty());
}

}  // namespace

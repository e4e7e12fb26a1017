#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "harness/TinyLevel.h"
#include "tests/game/flow/FlowTest.h"

namespace {

using MatchTest = test::FlowTest;

constexpr float MATCH_SECONDS = 2.0f;

TEST_F(MatchTest, ALevelFixesTheFrameRateAndStartsUnfrozen) {
    // A value other than the expected 60, so the check passes only if loading the level sets the
    // rate.
    eng::Application::SetTargetFrameRate(-1);
    eng::Time::SetTimeScale(0.0f);  // as the end of the previous match left it
    LoadBuild(1, 2);
    EXPECT_EQ(eng::Application::TargetFrameRate(), 60);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(_level.gameManager->isGameStarted);
}

TEST_F(MatchTest, APressOnTheSwervePanelStartsTheMatchAndItsEndFreezesTheGame) {
    LoadBuild(1, 2, {.matchSeconds = MATCH_SECONDS});
    _level.gameStateManager->NextState();  // the game play screen, with the timer's label
    // Without a press, sixty frames leave the match unstarted and the timer at its full value.
    Frames(60);
    EXPECT_FALSE(_level.gameManager->isGameStarted);
    EXPECT_FALSE(_level.matchTimer->IsRunning());
    EXPECT_EQ(_level.matchTimer->CurrentTimerValue(), MATCH_SECONDS);

    Click(game::TinyLevel::SWERVE_PANEL_POINT);
    EXPECT_TRUE(_level.gameManager->isGameStarted);
    EXPECT_FALSE(_level.swerveCanvas->ActiveSelf());
    EXPECT_FALSE(_level.levelProgressBar->ActiveSelf());
    EXPECT_TRUE(_level.matchTimer->IsRunning());
    EXPECT_LT(_level.matchTimer->TimerValue(), MATCH_SECONDS);
    EXPECT_EQ(InfosContaining("TIMER ENDED"), 0);

    // The click has already used up some of the time, so a full match length from here carries the
    // timer past its end.
    Seconds(MATCH_SECONDS);
    EXPECT_EQ(CapturedLines(), std::vector<std::string>{"<b><color=red>TIMER ENDED</color></b>"});
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    const eng::Ref<eng::Text> label =
        eng::SceneManager::ActiveScene().FindObjectByName("TimerLabel")->GetComponent<eng::Text>();
    EXPECT_EQ(label->GetText(), "0");

    Frames(120);  // frozen: nothing ends twice and nothing restarts the timer
    EXPECT_EQ(InfosContaining("TIMER ENDED"), 1);
    EXPECT_TRUE(_level.gameManager->isGameStarted);

    // The reloaded level must begin like a new one: running time, no match started, and the swerve
    // panel back.
    _level.levelManager->RetryLevel();
    Frames(1);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(_level.gameManager->isGameStarted);
    EXPECT_TRUE(_level.swerveCanvas->ActiveSelf());
}

TEST_F(MatchTest, AGameManagerWithoutAMatchTimerFailsWhenEnabled) {
    // No timer is set on this manager, so its OnEnable fails; the log names the object, the class
    // and the method.
    LoadScene([](eng::Scene& scene) { scene.CreateObject("GameManager").AddComponent<game::GameManager>(); });
    EXPECT_EQ(ErrorsContaining("NullReferenceError"), 1);
    EXPECT_EQ(ErrorsContaining("GameManager/GameManager.OnEnable"), 1);
}

}  // namespace

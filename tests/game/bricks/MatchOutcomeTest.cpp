#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "tests/game/bricks/LeaderBoardTest.h"
#include "tests/support/ArenaTest.h"

namespace {

using ::testing::ElementsAre;

constexpr glm::vec3 RUNNER_HOME{0.0f, 0.0f, -20.0f};
constexpr glm::vec3 COLUMN_STEP{2.0f, 0.0f, 0.0f};

// Red, the player, runs into Blue's staircase in the arena, with the leaderboard and the outcome
// panels listening to the real stacks and the level's match timer.
class MatchOutcomeTest : public test::ArenaTest {
protected:
    void BuildDuel() {
        BuildArena({{.name = "Red", .isPlayer = true, .position = RUNNER_HOME}, {.name = "Blue"}},
                   StillColumns(), [this](eng::Scene& scene) {
                       _outcome = test::BuildOutcome(scene, {built[0].brickManager, built[1].brickManager},
                                                     {}, level.matchTimer, built[0].brickManager);
                   });
        game::WinLoseManager::onGameEnded.Add([this](bool won) { _outcomes.push_back(won); });
    }
    // Blue's column k (from 1) stands at k steps along +X.
    void RunInto(int column) {
        Root(0).SetPosition(COLUMN_STEP * static_cast<float>(column));
        ASSERT_TRUE(RunUntil([&] { return test::Panel(_outcome) != "none"; }, 30));
        Frames(2);
    }
    void PlayOutTheMatch() {
        level.gameManager->isGameStarted = true;
        Seconds(levelSettings.matchSeconds + 0.5);
        ASSERT_EQ(eng::Time::TimeScale(), 0.0f);
    }

    test::OutcomeParts _outcome;
    std::vector<bool> _outcomes;
};

TEST_F(MatchOutcomeTest, ThePlayersKnockOutLosesAtOnceAndTheTimersEndChangesNothing) {
    BuildDuel();
    GiveColumns(1, 3, {0.0f, 0.0f, 0.0f}, COLUMN_STEP);
    GiveColumns(0, 2, RUNNER_HOME);
    Frames(2);
    EXPECT_EQ(test::Order(_outcome), (std::vector<std::string>{"Blue", "Red"}));

    RunInto(3);
    EXPECT_EQ(test::Panel(_outcome), "lose");
    EXPECT_THAT(_outcomes, ElementsAre(false, false));  // the player's stack, then the board's last row
    ASSERT_EQ(_outcome.board->Members().size(), 1u);
    EXPECT_EQ(_outcome.board->Members()[0]->BrickManager(), built[1].brickManager);
    PlayOutTheMatch();
    EXPECT_EQ(test::Panel(_outcome), "lose");
}

TEST_F(MatchOutcomeTest, KnockingOutTheLastRivalWinsAtOnce) {
    BuildDuel();
    GiveColumns(1, 2, {0.0f, 0.0f, 0.0f}, COLUMN_STEP);
    GiveColumns(0, 5, RUNNER_HOME);
    RunInto(2);
    EXPECT_EQ(test::Panel(_outcome), "win");
    EXPECT_THAT(_outcomes, ElementsAre(true));
    EXPECT_EQ(test::Order(_outcome), (std::vector<std::string>{"Red", "Blue"}));
    PlayOutTheMatch();
    EXPECT_EQ(test::Panel(_outcome), "win");
}

}  // namespace

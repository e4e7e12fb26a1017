#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/bricks/LeaderBoardTest.h"

namespace {

class WinLoseManagerTest : public test::LeaderBoardTest {};

TEST_F(WinLoseManagerTest, AtTheTimersEndTheTopRowDecides) {
    struct Case {
        std::string name;
        int player;
        int rival;
        std::string panel;
    };
    const std::vector<Case> cases = {
        {"the player leads", 5, 3, "win"},
        {"a rival leads", 2, 3, "lose"},
        {"a tie leaves the rival's row on top", 3, 3, "lose"},
        {"a tie at the cap does too", 150, 100, "lose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({{"Player", true}, {"Rival"}}, {.rows = {"Rival", "Player"}, .matchSeconds = 1.0f});
        Count("Player", c.player);
        Count("Rival", c.rival);
        Seconds(0.9);
        EXPECT_EQ(Panel(), "none");
        Seconds(0.2);
        EXPECT_EQ(Panel(), c.panel);
    }
}

TEST_F(WinLoseManagerTest, ALeaderBoardWithoutRowsFailsTheTimersEndOnceWithAnErrorAndNoPanel) {
    Build({{"Player", true}}, {.matchSeconds = 1.0f});
    for (eng::Node* row : std::vector<eng::Node*>(_outcome.board->GetNode().Children()))
        eng::Object::DestroyImmediate(row->Owner());
    Seconds(1.1);
    EXPECT_EQ(Panel(), "none");
    EXPECT_EQ(ErrorsContaining(
                  "NullReferenceError: the leaderboard has no rows (in WinLose/WinLoseManager.OnTimerEnded)"),
              1);
}

TEST_F(WinLoseManagerTest, TheMatchIsDecidedOnceWhateverComesLater) {
    struct Case {
        std::string name;
        std::vector<std::string> rows;       // top first; all counts stay 0, so the order holds
        std::vector<std::string> knockOuts;  // in this order, a frame apart, before the timer ends
        std::string early;                   // the panel before the timer's end
        std::string panel;                   // the panel after it
    };
    const std::vector<Case> cases = {
        {"the player's knock-out loses, though its row is on top at the end",
         {"Player", "Rival", "Other"},
         {"Player"},
         "lose",
         "lose"},
        {"the last rival's fall wins, though a rival's row is on top at the end",
         {"Rival", "Player", "Other"},
         {"Rival", "Other"},
         "win",
         "win"},
        {"a win stays won when the player falls afterwards",
         {"Rival", "Player", "Other"},
         {"Rival", "Other", "Player"},
         "win",
         "win"},
        {"without an early decision the timer decides",
         {"Player", "Rival", "Other"},
         {"Other"},
         "none",
         "win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({{"Player", true}, {"Rival"}, {"Other"}}, {.rows = c.rows, .matchSeconds = 1.0f});
        for (const std::string& name : c.knockOuts) {
            KnockOut(name);
            Frames(1);
        }
        EXPECT_EQ(Panel(), c.early);
        Seconds(1.1);
        EXPECT_EQ(Panel(), c.panel);
    }
}

TEST_F(WinLoseManagerTest, EndingTheGameForTheLastOneStandingShowsTheWinPanelUnlessAlreadyDecided) {
    struct Case {
        std::string name;
        std::string lastPlayer;
        bool playerFellFirst;
        std::string panel;
    };
    const std::vector<Case> cases = {
        {"the player's stack", "Player", false, "win"},
        {"a rival's stack shows the win panel all the same", "Rival", false, "win"},
        {"a lost match stays lost", "Rival", true, "lose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({{"Player", true}, {"Rival"}, {"Other"}}, {.matchSeconds = 5.0f});
        if (c.playerFellFirst)
            KnockOut("Player");
        _outcome.winLose->OnGameEnded(eng::Ref<game::BrickManager>(Stack(c.lastPlayer)));
        EXPECT_EQ(Panel(), c.panel);
    }
}

}  // namespace

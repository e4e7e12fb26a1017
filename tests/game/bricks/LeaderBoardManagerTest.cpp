#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/bricks/LeaderBoardTest.h"

namespace {

using ::testing::ElementsAre;
using Names = std::vector<std::string>;

class LeaderBoardManagerTest : public test::LeaderBoardTest {
protected:
    std::string Label(const std::string& name) const {
        return Row(name)->GetNode().Find("Count")->Owner().GetComponent<eng::Text>()->GetText();
    }
};

TEST_F(LeaderBoardManagerTest, RowsClimbOnePlacePerFramePastStrictlySmallerCounts) {
    struct Case {
        std::string name;
        std::vector<int> counts;  // of A, B, C (the rows top first)
        Names members;            // examination order; empty for A, B, C
        std::vector<Names> frames;
    };
    const std::vector<Case> cases = {
        {"each row climbs once a frame; a row is pushed down twice",
         {0, 3, 5},
         {},
         {{"B", "C", "A"}, {"C", "B", "A"}, {"C", "B", "A"}}},
        {"the examination order only matters within a frame",
         {0, 3, 5},
         {"C", "B", "A"},
         {{"A", "C", "B"}, {"C", "B", "A"}}},
        {"equal counts keep their order", {3, 3, 3}, {}, {{"A", "B", "C"}}},
        {"counts of 100 and more rank as equal", {120, 150, 100}, {}, {{"A", "B", "C"}}},
        {"negative counts rank as 0", {-1, 0, -5}, {}, {{"A", "B", "C"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({{"A"}, {"B"}, {"C"}}, {.members = c.members});
        Count("A", c.counts[0]);
        Count("B", c.counts[1]);
        Count("C", c.counts[2]);
        for (const Names& expected : c.frames) {
            Frames(1);
            EXPECT_EQ(Order(), expected);
        }
    }
}

TEST_F(LeaderBoardManagerTest, EachSwapLogsTheSiblingIndexTheRowClimbsTo) {
    Build({{"A"}, {"B"}, {"C"}});
    Count("B", 3);
    Count("C", 5);
    eng::Log::ClearCaptured();
    Frames(2);
    EXPECT_THAT(CapturedLines(),
                ElementsAre("<b><color=yellow>0</color></b>", "<b><color=yellow>1</color></b>",
                            "<b><color=yellow>0</color></b>"));
}

TEST_F(LeaderBoardManagerTest, ARowShowsTheClampedCountAndTheNameInTheCharactersColour) {
    Build({{"Ann"}});
    EXPECT_EQ(Label("Ann"), "-");
    EXPECT_EQ(Row("Ann")->GetNode().Find("Count")->Owner().GetComponent<eng::Text>()->Color(),
              ColorOf("Ann"));
    EXPECT_EQ(Row("Ann")->GetNode().Find("Icon")->Owner().GetComponent<eng::Image>()->Color(),
              ColorOf("Ann"));
    for (const auto& [count, shown, label] : std::vector<std::tuple<int, int, std::string>>{
             {7, 7, "7  Ann"}, {-1, 0, "0  Ann"}, {150, 100, "100  Ann"}, {0, 0, "0  Ann"}}) {
        SCOPED_TRACE(count);
        Count("Ann", count);
        EXPECT_EQ(Row("Ann")->BrickCount(), shown);
        EXPECT_EQ(Label("Ann"), label);
    }
}

TEST_F(LeaderBoardManagerTest, AKnockedOutRowLeavesTheRankingButStaysOnScreenAndTheRowBehindWaitsAFrame) {
    Build({{"A"}, {"K"}, {"Y"}}, {.members = {"K", "Y", "A"}});
    Count("A", 9);
    Count("K", 4);
    Count("Y", 5);
    KnockOut("K");
    Frames(1);
    // Y slid into K's place in the list, so it is not examined in the frame of the removal.
    EXPECT_EQ(Order(), (Names{"A", "K", "Y"}));
    EXPECT_EQ(Row("K")->BrickCount(), 0);
    EXPECT_THAT(_outcome.board->Members(), ElementsAre(Row("Y"), Row("A")));
    // Ranked rows climb past the row left on screen.
    Frames(1);
    EXPECT_EQ(Order(), (Names{"A", "Y", "K"}));
    Frames(1);
    EXPECT_EQ(Order(), (Names{"A", "Y", "K"}));
}

TEST_F(LeaderBoardManagerTest, ARowWhoseCharacterIsDestroyedUnkilledStaysRankedWithItsLastCount) {
    Build({{"A"}, {"B"}, {"C"}});
    Count("A", 2);
    Count("C", 4);
    eng::Object::DestroyImmediate(Stack("A").GetSceneObject());
    Frames(2);
    EXPECT_EQ(Order(), (Names{"C", "A", "B"}));
    EXPECT_EQ(_outcome.board->Members().size(), 3u);
    // Rows that outlive their character leave quietly.
    Row("A")->GetSceneObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(ErrorsContaining(""), 0);
}

TEST_F(LeaderBoardManagerTest, TheRemovalThatLeavesOneRankedRowDecidesTheMatchForItOnce) {
    for (const bool playerSurvives : {true, false}) {
        SCOPED_TRACE(playerSurvives);
        Build({{"P", true}, {"B"}, {"C"}, {"D"}});
        std::vector<bool> outcomes;
        game::WinLoseManager::onGameEnded.Add([&](bool won) { outcomes.push_back(won); });
        const Names fallen = playerSurvives ? Names{"B", "C", "D"} : Names{"B", "C"};
        for (const std::string& name : fallen) {
            KnockOut(name);
            Frames(1);
        }
        if (!playerSurvives) {
            // Two ranked rows left: the player and D. The player's own knock-out loses at once,
            // and its removal then leaves D alone.
            EXPECT_TRUE(outcomes.empty());
            KnockOut("P");
            Frames(1);
        }
        EXPECT_EQ(outcomes, (playerSurvives ? std::vector<bool>{true} : std::vector<bool>{false, false}));

        // No ranked row left: the board raises nothing more (a player's stack still reports
        // its own knock-out).
        KnockOut(playerSurvives ? "P" : "D");
        Frames(2);
        EXPECT_EQ(outcomes, (std::vector<bool>{playerSurvives, false}));
        EXPECT_TRUE(_outcome.board->Members().empty());
        game::WinLoseManager::onGameEnded.Clear();
    }
}

}  // namespace

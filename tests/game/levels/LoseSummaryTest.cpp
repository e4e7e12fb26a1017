// The lose panel names who won, or who leads when the player is knocked out while the others
// play on, and the player's place.
#include "game/levels/LoseSummary.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/WinLoseManager.h"
#include "game/flow/LevelManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/OwnedEventTestPeer.h"

namespace {

class LoseSummaryTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The first level: Red (the player), Blue, Yellow, Green, in the board's order at the start.
        eng::SceneManager::SetBuildList(game::LevelBuilder::BuildList(
            {game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()).front()},
            [this](const game::LevelScene& built) { level = built; }));
        eng::SceneManager::LoadSceneImmediate(game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
        Frames(2);
        summary = eng::SceneManager::ActiveScene().FindObjectOfType<game::LoseSummary>();
        ASSERT_TRUE(summary);
    }

    game::LevelScene level;
    eng::Ref<game::LoseSummary> summary;
};

TEST_F(LoseSummaryTest, ALossAtTheTimerNamesTheTopRivalAndThePlayersRow) {
    // Lost with every row at 0: the board's order stands, the player's row on top, and the winner is the
    // top row but the player's.
    game::WinLoseManager::onGameEnded.Invoke(false);
    EXPECT_EQ(summary->WinnerLabel()->GetText(), "BLUE WINS");
    EXPECT_EQ(summary->PlaceLabel()->GetText(), "you placed 1st of 4");
}

TEST_F(LoseSummaryTest, AKnockOutNamesTheLeaderAndTheLastPlace) {
    eng::OwnedEventTestPeer::Invoke(level.player.brickManager->onKilled);
    game::WinLoseManager::onGameEnded.Invoke(false);
    EXPECT_EQ(summary->WinnerLabel()->GetText(), "BLUE LEADS");
    EXPECT_EQ(summary->PlaceLabel()->GetText(), "knocked out: 4th of 4");
}

TEST(LoseSummaryOrdinalTest, PlacesReadAsSpoken) {
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},     {3, "3rd"},    {4, "4th"},
                                                 {11, "11th"}, {12, "12th"},   {13, "13th"},  {21, "21st"},
                                                 {22, "22nd"}, {103, "103rd"}, {111, "111th"}};
    for (const auto& [place, spoken] : cases)
        EXPECT_EQ(game::LoseSummary::Ordinal(place), spoken);
}

}  // namespace

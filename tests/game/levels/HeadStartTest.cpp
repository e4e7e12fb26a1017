// The merge grid's items give the player a head start of columns at the next match, shown on
// the start screen.
#include "game/levels/HeadStart.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/bricks/BrickLineHead.h"
#include "game/bricks/BrickManager.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/flow/LevelManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "game/workshop/WorkshopBuilder.h"
#include "tests/support/HeadlessTest.h"

namespace {

struct HeadStartCase {
    int addLevel;
    int mergeLevel;
    int maxColumns;  // the level's ceiling
    int columns;     // given
};

class HeadStartTest : public test::HeadlessTest, public ::testing::WithParamInterface<HeadStartCase> {};

TEST_P(HeadStartTest, ThePlayersStackStartsWithTheGridsColumnsAndTheStartScreenSaysSo) {
    const HeadStartCase c = GetParam();
    game::UpgradeData& upgrades = game::UpgradeDataSo::UpgradesData()->upgradeData;
    upgrades.addData.SetUpgradeCount(c.addLevel);
    upgrades.mergeData.SetUpgradeCount(c.mergeLevel);
    EXPECT_EQ(std::min(game::HeadStart::Columns(upgrades), c.maxColumns), c.columns);

    game::LevelFile file = game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()).front();
    file.player.maxHeadStartColumns = c.maxColumns;
    game::LevelScene level;
    eng::SceneManager::SetBuildList(
        game::LevelBuilder::BuildList({file}, [&level](const game::LevelScene& built) { level = built; }));
    eng::SceneManager::LoadSceneImmediate(game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
    Frames(2);
    const game::BrickManager& stack = *level.player.brickManager;
    ASSERT_EQ(stack.CurrentBrickCount(), c.columns);
    for (int i = 0; i < c.columns; ++i) {
        EXPECT_EQ(stack.BrickLineHeads()[i]->BrickCount(), i + 1);
        EXPECT_TRUE(stack.BrickLineHeads()[i]->ConnectedToPlayer());
    }
    for (const auto& rival : level.rivals)
        EXPECT_EQ(rival.brickManager->CurrentBrickCount(), 0);
    const eng::Ref<game::HeadStart> headStart =
        eng::SceneManager::ActiveScene().FindObjectOfType<game::HeadStart>();
    ASSERT_TRUE(headStart);
    EXPECT_EQ(headStart->Label()->GetSceneObject().ActiveInHierarchy(), c.columns > 0);
    if (c.columns > 0) {
        EXPECT_EQ(headStart->Label()->GetText(), "HEAD START +" + std::to_string(c.columns));
    }
    EXPECT_EQ(ErrorsBesides(game::LevelBuilder::CAMERA_MANAGER_ERROR), 0)
        << testing::PrintToString(CapturedLines());
}

// An item an add level, as many as the grid's moving cells hold; merges add on their own; the
// level's ceiling cuts the full grid's head start, to none at 0.
constexpr int NO_CEILING = 60;
constexpr int FULL_GRID = game::WorkshopBuilder::MOVING_CELLS / game::HeadStart::ITEMS_PER_COLUMN + 1;
INSTANTIATE_TEST_SUITE_P(Workshops, HeadStartTest,
                         ::testing::Values(HeadStartCase{0, 0, NO_CEILING, 0},
                                           HeadStartCase{9, 9, NO_CEILING, 0},
                                           HeadStartCase{10, 0, NO_CEILING, 1},
                                           HeadStartCase{3, 10, NO_CEILING, 1},
                                           HeadStartCase{12, 10, NO_CEILING, FULL_GRID},
                                           HeadStartCase{12, 10, 1, 1}, HeadStartCase{12, 10, 0, 0}));

}  // namespace

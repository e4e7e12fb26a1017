// A won match pays coins from the level file and flies them to the counter; the speed upgrade
// speeds the player up where the level file asks for it.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/bricks/BrickManager.h"
#include "game/characters/Mover.h"
#include "game/economy/CoinManager.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/flow/LevelManager.h"
#include "game/flow/WinLoseManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "game/workshop/MatchReward.h"
#include "tests/support/HeadlessTest.h"

namespace {

class MatchRewardTest : public test::HeadlessTest {
protected:
    void Load(game::LevelFile file) {
        std::vector<game::LevelFile> levels{std::move(file)};
        eng::SceneManager::SetBuildList(game::LevelBuilder::BuildList(
            std::move(levels), [this](const game::LevelScene& built) { level = built; }));
        eng::SceneManager::LoadSceneImmediate(game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
        Frames(2);
    }
    static game::LevelFile First() {
        return game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()).front();
    }

    game::LevelScene level;
};

TEST_F(MatchRewardTest, AWinPaysTheBaseAndTheShareOfBricksOnce) {
    eng::SaveStore::SetFloat(game::CoinManager::SAVE_KEY_TOTAL_COIN_COUNT, 10.0f);
    game::LevelFile file = First();
    file.winReward = game::LevelFile::WinReward{.coins = 50.0f, .coinsPerBrick = 2.5f};
    Load(file);
    ASSERT_TRUE(level.reward);
    EXPECT_EQ(level.reward->CoinCount()->GetText(), "10");
    const int bricks = level.player.brickManager->CurrentBrickCount();
    game::WinLoseManager::onGameEnded.Invoke(true);
    Frames(1);
    const float paid = 50.0f + 2.5f * static_cast<float>(bricks);
    EXPECT_FLOAT_EQ(level.reward->Paid(), paid);
    EXPECT_FLOAT_EQ(game::CoinManager::Instance().TotalCoins(), 10.0f + paid);
    EXPECT_FLOAT_EQ(eng::SaveStore::GetFloat(game::CoinManager::SAVE_KEY_TOTAL_COIN_COUNT), 10.0f + paid);
    game::WinLoseManager::onGameEnded.Invoke(true);  // a later word changes nothing
    Frames(2);
    EXPECT_FLOAT_EQ(game::CoinManager::Instance().TotalCoins(), 10.0f + paid);
    EXPECT_EQ(ErrorsContaining("NullReferenceError"), 0) << testing::PrintToString(CapturedLines());
}

TEST_F(MatchRewardTest, WithoutTheFieldsAWinPaysNothingAndSpeedStaysTheFilesOwn) {
    game::UpgradeDataSo::UpgradesData()->upgradeData.speedData.SetUpgradeCount(3);
    game::LevelFile file = First();
    file.winReward.reset();
    file.player.speedUpgrade = false;
    Load(file);
    EXPECT_FALSE(level.reward);
    EXPECT_FLOAT_EQ(level.player.mover->Speed(), file.player.speed);
    game::WinLoseManager::onGameEnded.Invoke(true);
    Frames(2);
    EXPECT_FLOAT_EQ(eng::SaveStore::GetFloat(game::CoinManager::SAVE_KEY_TOTAL_COIN_COUNT, 0.0f), 0.0f);
    EXPECT_EQ(ErrorsContaining(""), 0) << testing::PrintToString(CapturedLines());

    file.player.speedUpgrade = true;
    Load(file);
    const game::SpeedData& speed = game::UpgradeDataSo::UpgradesData()->upgradeData.speedData;
    EXPECT_FLOAT_EQ(level.player.mover->Speed(), file.player.speed + 3.0f * speed.SpeedIncreaseAmount());
}

}  // namespace

// A won match pays coins from the level file and flies them to the counter; the speed upgrade
// speeds the player up where the level file asks for it.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/WinLoseManager.h"
#include "game/characters/Mover.h"
#include "game/economy/Coin.h"
#include "game/economy/CoinCollectAnim.h"
#include "game/economy/CoinManager.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/GlobalReferences.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/MatchReward.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/RenameGate.h"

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

// A phone killed as the reward is paid: wherever the kill lands among the writes the win makes,
// the next start finds the wallet before the reward or with all of it.
TEST_F(MatchRewardTest, AKillAtAnyWriteOfAWinKeepsTheRewardWholeOrUnpaid) {
    game::LevelFile file = First();
    file.winReward = game::LevelFile::WinReward{.coins = 50.0f, .coinsPerBrick = 0.0f};
    int kills = 0;
    test::KillAtEachRename(
        [this, &file] {
            eng::Engine::Reset();
            eng::SaveStore::SetFloat(game::CoinManager::SAVE_KEY_TOTAL_COIN_COUNT, 10.0f);
            Load(file);
        },
        [] {
            game::WinLoseManager::onGameEnded.Invoke(true);
            Frames(2);
        },
        [&kills](int killedAt) {
            eng::SaveStore::Close();  // as the next start reads it
            const float coins = eng::SaveStore::GetFloat(game::CoinManager::SAVE_KEY_TOTAL_COIN_COUNT);
            SCOPED_TRACE(killedAt);
            kills += killedAt >= 0 ? 1 : 0;
            EXPECT_TRUE((killedAt >= 0 && coins == 10.0f) || coins == 60.0f) << coins << " coins";
        });
    if (!IsSkipped()) {
        EXPECT_GE(kills, 1);
    }
}

TEST_F(MatchRewardTest, WithoutTheFieldsAWinPaysNothingAndSpeedStaysTheFilesOwn) {
    game::UpgradeDataSo::UpgradesData()->upgradeData.speedData.SetUpgradeCount(3);
    game::LevelFile file = First();
    file.winReward.reset();
    file.player.speedUpgrade = false;
    Load(file);
    EXPECT_FALSE(level.reward);
    // A level that pays nothing still has its wallet and its pools in the global references.
    EXPECT_FALSE(game::CoinManager::IsNull());
    EXPECT_EQ(game::GlobalReferences::Instance().poolManager.Get(), level.poolManager.Get());
    EXPECT_FLOAT_EQ(level.player.mover->Speed(), file.player.speed);
    game::WinLoseManager::onGameEnded.Invoke(true);
    Frames(2);
    EXPECT_FLOAT_EQ(eng::SaveStore::GetFloat(game::CoinManager::SAVE_KEY_TOTAL_COIN_COUNT, 0.0f), 0.0f);
    EXPECT_EQ(ErrorsBesides(game::LevelBuilder::CAMERA_MANAGER_ERROR), 0)
        << testing::PrintToString(CapturedLines());

    file.player.speedUpgrade = true;
    Load(file);
    const game::SpeedData& speed = game::UpgradeDataSo::UpgradesData()->upgradeData.speedData;
    EXPECT_FLOAT_EQ(level.player.mover->Speed(), file.player.speed + 3.0f * speed.SpeedIncreaseAmount());

    // The level's ceiling on the upgrade's gain.
    file.player.maxSpeedUpgrade = speed.SpeedIncreaseAmount();
    Load(file);
    EXPECT_FLOAT_EQ(level.player.mover->Speed(), file.player.speed + speed.SpeedIncreaseAmount());
}

// The reward's coins come from the pool, fly to the counter on unscaled time while the match's
// clock stands still (as it does from the timer's end), land one after another and go back to
// the pool, which grows by none; the wallet has the whole reward from the start of the flight.
TEST_F(MatchRewardTest, TheRewardFliesInFromThePoolOnAFrozenClockAndEveryCoinGoesBack) {
    game::LevelFile file = First();
    file.winReward = game::LevelFile::WinReward{.coins = 7.0f, .coinsPerBrick = 0.0f};
    Load(file);
    game::CoinCollectAnim& coins = *level.reward->Coins();
    std::vector<int> landed;
    coins.onCoinLanded.Add([&](int flying) { landed.push_back(flying); });
    const auto pooled = [] {
        int stored = 0;
        for (const eng::Ref<game::Coin>& coin :
             eng::SceneManager::ActiveScene().FindObjectsOfType<game::Coin>(true))
            stored += coin->GetSceneObject().ActiveSelf() ? 0 : 1;
        return stored;
    };
    ASSERT_EQ(pooled(), game::MatchReward::MOST_FLYING_COINS);

    eng::Time::SetTimeScale(0.0f);
    const float frozenAt = eng::Time::Seconds();
    game::WinLoseManager::onGameEnded.Invoke(true);
    Frames(1);
    EXPECT_FLOAT_EQ(game::CoinManager::Instance().TotalCoins(), 7.0f);
    EXPECT_EQ(level.reward->CoinCount()->GetText(), "7");
    Seconds(0.5);
    EXPECT_EQ(coins.Flying(), 7);  // every coin has left, none has landed yet
    EXPECT_EQ(pooled(), game::MatchReward::MOST_FLYING_COINS - 7);
    Seconds(1.0);
    EXPECT_EQ(landed, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(pooled(), game::MatchReward::MOST_FLYING_COINS);
    EXPECT_EQ(eng::SceneManager::ActiveScene().FindObjectsOfType<game::Coin>(true).size(),
              static_cast<size_t>(game::MatchReward::MOST_FLYING_COINS));
    EXPECT_FLOAT_EQ(eng::Time::Seconds(), frozenAt);
    EXPECT_FLOAT_EQ(game::CoinManager::Instance().TotalCoins(), 7.0f);
    EXPECT_EQ(ErrorsBesides(game::LevelBuilder::CAMERA_MANAGER_ERROR), 0)
        << testing::PrintToString(CapturedLines());
}

// The panel counts the reward up as the coins land, from "+0" to the whole of it, while the
// wallet holds all of it from the start; no coin ever covers a label of the panel or the counter.
TEST_F(MatchRewardTest, ThePanelCountsTheRewardUpAsCoinsLandAndNoCoinCoversALabel) {
    game::LevelFile file = First();
    file.winReward = game::LevelFile::WinReward{.coins = 37.0f, .coinsPerBrick = 0.0f};
    Load(file);
    game::WinLoseManager::onGameEnded.Invoke(true);
    Frames(1);
    EXPECT_FLOAT_EQ(game::CoinManager::Instance().TotalCoins(), 37.0f);
    EXPECT_EQ(level.reward->RewardLabel()->GetText(), "+0");
    std::vector<eng::Rect> labels;
    eng::Engine::ForEachComponent([&](eng::Component& component) {
        const auto* text = dynamic_cast<const eng::Text*>(&component);
        if (text && text->IsActiveAndEnabled() && !text->GetText().empty() && text->GetRectTransform() &&
            (text->GetNode().IsChildOf(level.ui.winPanel->GetNode()) ||
             text == level.reward->CoinCount().Get()))
            labels.push_back(text->GetRectTransform()->ScreenRect());
    });
    ASSERT_GE(labels.size(), 4u);  // title, reward, button caption, counter
    std::vector<std::string> shown;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        for (const eng::Ref<game::Coin>& coin :
             eng::SceneManager::ActiveScene().FindObjectsOfType<game::Coin>()) {
            const eng::Rect at = coin->GetComponent<eng::RectTransform>()->ScreenRect();
            for (const eng::Rect& label : labels) {
                const bool apart = at.max.x < label.min.x || at.min.x > label.max.x ||
                                   at.max.y < label.min.y || at.min.y > label.max.y;
                ASSERT_TRUE(apart) << "a coin at " << at.min.x << "," << at.min.y
                                   << " covers a label on frame " << frame;
            }
        }
        if (shown.empty() || shown.back() != level.reward->RewardLabel()->GetText())
            shown.push_back(level.reward->RewardLabel()->GetText());
    }
    EXPECT_EQ(shown.size(), static_cast<size_t>(game::MatchReward::MOST_FLYING_COINS) + 1)
        << testing::PrintToString(shown);
    EXPECT_EQ(shown.back(), "+37");
    EXPECT_FLOAT_EQ(level.reward->Shown(), 37.0f);
}

// Each level of the income upgrade adds its percentage to a win's reward, and the panel says so.
TEST_F(MatchRewardTest, IncomeRaisesTheRewardByItsPercentage) {
    struct Case {
        int incomeLevel;
        float paid;  // 40 coins and 2 a brick, 5 % a level
        const char* line;
    };
    for (const Case c :
         {Case{0, 40.0f, ""}, Case{4, 48.0f, "INCOME +20%"}, Case{20, 80.0f, "INCOME +100%"}}) {
        SCOPED_TRACE(c.incomeLevel);
        game::UpgradeDataSo::UpgradesData()->upgradeData.incomeData.SetUpgradeCount(c.incomeLevel);
        game::LevelFile file = First();
        file.winReward = game::LevelFile::WinReward{.coins = 40.0f, .coinsPerBrick = 2.0f};
        Load(file);
        ASSERT_EQ(level.player.brickManager->CurrentBrickCount(), 0);
        game::WinLoseManager::onGameEnded.Invoke(true);
        Frames(1);
        EXPECT_FLOAT_EQ(level.reward->Paid(), c.paid);
        EXPECT_EQ(level.reward->IncomeLabel()->GetText(), c.line);
    }
    game::UpgradeDataSo::UpgradesData()->upgradeData.incomeData.SetUpgradeCount(0);
    EXPECT_FLOAT_EQ(game::MatchReward::Reward({.coins = 10.0f, .coinsPerBrick = 1.5f}, 4, 50), 24.0f);
}

// Coins come in from the first level on: a win holding 10 bricks buys the cheapest upgrade
// anywhere, the first five levels' wins buy the first level of all four, and a level uses the
// speed upgrade.
TEST_F(MatchRewardTest, TheShippedLevelsPayEnoughForPurchasesAfterAFewWins) {
    const std::vector<game::LevelFile> levels =
        game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder());
    const game::UpgradeData& upgrades = game::UpgradeDataSo::UpgradesData()->upgradeData;
    const float firsts[] = {upgrades.addData.UpgradeCost(), upgrades.mergeData.UpgradeCost(),
                            upgrades.speedData.UpgradeCost(), upgrades.incomeData.UpgradeCost()};
    float cheapest = firsts[0];
    float allFirsts = 0.0f;
    for (float cost : firsts) {
        cheapest = std::min(cheapest, cost);
        allFirsts += cost;
    }
    ASSERT_GE(levels.size(), 5u);
    float fiveWins = 0.0f;
    int speedUpgrades = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].file);
        ASSERT_TRUE(levels[i].winReward);
        const float win = levels[i].winReward->coins + 10.0f * levels[i].winReward->coinsPerBrick;
        EXPECT_GE(win, cheapest);
        fiveWins += i < 5 ? win : 0.0f;
        speedUpgrades += levels[i].player.speedUpgrade ? 1 : 0;
    }
    EXPECT_GE(fiveWins, allFirsts);
    EXPECT_GE(speedUpgrades, 1);
}

}  // namespace

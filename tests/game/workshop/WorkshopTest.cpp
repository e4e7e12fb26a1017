// The workshop, reached from a level's start screen and played through its interface.
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/AddButton.h"
#include "game/economy/CoinController.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GridElement.h"
#include "game/economy/GridManager.h"
#include "game/economy/MergeButton.h"
#include "game/economy/TapManager.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "game/workshop/MergeGridFiller.h"
#include "game/workshop/SpeedButton.h"
#include "game/workshop/WorkshopBuilder.h"
#include "game/workshop/WorkshopButton.h"
#include "tests/support/HeadlessTest.h"

namespace {

constexpr int FIRST_LEVEL = game::LevelManager::FIRST_LEVEL_BUILD_INDEX;
constexpr int WORKSHOP = game::WorkshopButton::WORKSHOP_BUILD_INDEX;
// Above the buttons and below the counters: the grid, where a tap is a tap on the play area.
constexpr glm::vec2 PLAY_AREA{540.0f, 1100.0f};

class WorkshopTest : public test::HeadlessTest {
protected:
    // The shipped levels' build list with the workshop reporting what it built; loads `first`.
    void LoadBuild(int first) {
        std::vector<eng::SceneBuilder> list =
            game::LevelBuilder::BuildList(game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()),
                                          [this](const game::LevelScene& built) { level = built; });
        list.at(WORKSHOP) =
            game::WorkshopBuilder::Entry([this](const game::WorkshopScene& built) { workshop = built; });
        eng::SceneManager::SetBuildList(std::move(list));
        eng::SceneManager::LoadSceneImmediate(first);
        Frames(2);
    }

    // A press and release at one point over two frames, then one more frame.
    static void Tap(glm::vec2 point) {
        auto script = std::make_unique<eng::ScriptedInput>();
        script->MousePress(eng::ScriptedInput::At::Frame(0), point)
            .MouseRelease(eng::ScriptedInput::At::Frame(1));
        eng::InputState::SetSource(std::move(script));
        Frames(3);
    }
    static void Tap(const eng::Component& element) {
        Tap(element.GetComponent<eng::RectTransform>()->ScreenRect().Center());
    }

    static float Coins() { return game::CoinManager::Instance().TotalCoins(); }
    static game::UpgradeData& Upgrades() { return game::UpgradeDataSo::UpgradesData()->upgradeData; }

    int ItemsShown() const {
        int shown = 0;
        for (const eng::Ref<game::GridElement>& cell : workshop.grid->gridElementsToMove) {
            for (const eng::Node* child : cell->GetNode().Children())
                shown +=
                    child->Owner().Name() == game::MergeGridFiller::ITEM_NAME && child->Owner().ActiveSelf();
        }
        return shown;
    }

    // Clicks `button` while it takes clicks, checking that each click charges the cost it showed.
    static int BuyUntilOff(game::BaseUpgradeButton& upgrade, const game::UpgradableData& record) {
        int bought = 0;
        while (upgrade.button->Interactable() && bought < 100) {
            const float before = Coins();
            const float cost = record.UpgradeCost();
            Tap(*upgrade.button);
            EXPECT_FLOAT_EQ(Coins(), before - cost);
            ++bought;
        }
        return bought;
    }

    game::LevelScene level;
    game::WorkshopScene workshop;
};

// From the start screen to the workshop and back: the press on the workshop button does not
// start the match, add purchases fill the grid one item each until the full grid switches the
// add button off, merge is bought to its maximum, and all of it survives a restart.
TEST_F(WorkshopTest, PurchasesFillTheGridAndSurviveARestart) {
    eng::SaveStore::SetFloat(game::CoinManager::SAVE_KEY_TOTAL_COIN_COUNT, 100000.0f);
    eng::PreferenceStore::SetInt(game::CoinController::PREF_KEY_DIAMOND, 7);
    LoadBuild(FIRST_LEVEL);
    Tap(*level.ui.workshopButton);
    EXPECT_FALSE(level.gameManager);  // its scene is gone, the match never started
    Frames(2);
    ASSERT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), WORKSHOP);
    EXPECT_EQ(workshop.coinCount->GetText(), "100k");
    EXPECT_EQ(workshop.diamondCount->GetText(), "7");
    EXPECT_EQ(workshop.addButton->levelText->GetText(), "LEVEL 0");
    EXPECT_EQ(ItemsShown(), 0);

    const int cells = static_cast<int>(workshop.grid->gridElementsToMove.size());
    ASSERT_LT(cells, Upgrades().addData.MaxUpgradeCount());  // the grid fills before add's maximum
    EXPECT_EQ(BuyUntilOff(*workshop.addButton, Upgrades().addData), cells);
    EXPECT_EQ(ItemsShown(), cells);
    EXPECT_EQ(workshop.gridFiller->PlacedItems(), cells);
    EXPECT_EQ(Upgrades().addData.UpgradeLevel(), cells);
    const float afterAdd = Coins();
    Tap(*workshop.addButton->button);  // off for good: nothing is charged
    EXPECT_FLOAT_EQ(Coins(), afterAdd);

    EXPECT_EQ(BuyUntilOff(*workshop.mergeButton, Upgrades().mergeData),
              Upgrades().mergeData.MaxUpgradeCount());
    EXPECT_EQ(workshop.mergeButton->costText->GetText(), "MAX");
    const float left = Coins();

    Tap(*workshop.backButton);
    Frames(2);
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), FIRST_LEVEL);

    // A new run on the same data folder opens the workshop as it was left.
    eng::SaveStore::Close();
    eng::PreferenceStore::Close();
    eng::Engine::Reset();
    LoadBuild(WORKSHOP);
    EXPECT_FLOAT_EQ(Coins(), left);
    EXPECT_EQ(Upgrades().addData.UpgradeLevel(), cells);
    EXPECT_EQ(Upgrades().mergeData.UpgradeLevel(), Upgrades().mergeData.MaxUpgradeCount());
    EXPECT_EQ(ItemsShown(), cells);
    EXPECT_FALSE(workshop.addButton->button->Interactable());
    EXPECT_FALSE(workshop.mergeButton->button->Interactable());
    EXPECT_TRUE(workshop.speedButton->button->Interactable());
    EXPECT_EQ(workshop.diamondCount->GetText(), "7");
    EXPECT_EQ(ErrorsBesides(game::LevelBuilder::CAMERA_MANAGER_ERROR), 0)
        << testing::PrintToString(CapturedLines());
}

// A tap on the grid shows the boost for half a second; a tap on a button is no tap on the play area.
TEST_F(WorkshopTest, ATapOnThePlayAreaShowsTheBoost) {
    LoadBuild(WORKSHOP);
    Tap(*workshop.speedButton->button);  // with no coins: nothing bought, no boost either
    EXPECT_EQ(workshop.tapManager->factor, 1.0f);
    EXPECT_EQ(workshop.tapBoostLabel->GetText(), "");
    Tap(PLAY_AREA);
    EXPECT_EQ(workshop.tapManager->factor, workshop.tapManager->MaxFactor());
    EXPECT_EQ(workshop.tapBoostLabel->GetText(), "TAP BOOST x5");
    Seconds(0.6);
    EXPECT_EQ(workshop.tapManager->factor, 1.0f);
    EXPECT_EQ(workshop.tapBoostLabel->GetText(), "");
}

// Without its upgrades' asset the workshop still opens, with its counters and the way back, and
// says why its buttons are missing.
TEST_F(WorkshopTest, AMissingUpgradeAssetLeavesTheButtonsOutWithAMessage) {
    const std::filesystem::path empty = UserRoot() / "resources";
    std::filesystem::create_directories(empty);
    eng::Resources::SetRoot(empty);
    LoadBuild(WORKSHOP);
    Frames(10);
    EXPECT_FALSE(workshop.addButton);
    ASSERT_TRUE(workshop.unavailableLabel);
    EXPECT_EQ(workshop.unavailableLabel->GetText(), "UPGRADES UNAVAILABLE");
    EXPECT_GE(WarningsContaining("no asset named \"UpgradeData\""), 1);
    EXPECT_EQ(ErrorsContaining("the \"UpgradeData\" asset could not be loaded"), 1);
    EXPECT_TRUE(workshop.backButton->Interactable());
}

}  // namespace

// Upgrade buttons clicked as a player would, on a 1080 x 1920 screen.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/AddButton.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GridManager.h"
#include "game/economy/MergeButton.h"
#include "game/economy/UpgradeDataSo.h"
#include "tests/engine/ui/UiTest.h"
#include "tests/support/RenameGate.h"

namespace {

using At = eng::ScriptedInput::At;

class UpgradeButtonTest : public test::UiTest {
protected:
    // The merge record with maximum `maximum`, level `level` and cost curve `cost`.
    static game::MergeData& Record(int maximum, int level, const game::Ease& cost) {
        game::MergeData& record = game::UpgradeDataSo::UpgradesData()->upgradeData.mergeData;
        record.SetMaxUpgradeCount(maximum);
        record.SetUpgradeCount(level);
        record.upgradeCostIncrease = cost;
        return record;
    }
    static game::Ease Curve(eng::AnimationCurve curve) {
        return game::Ease{.customEase = curve, .UseCustom = true};
    }
    static game::Ease Flat(float cost) { return Curve(eng::AnimationCurve::Constant(0.0f, 10.0f, cost)); }

    // A wallet holding `coins` and an upgrade button of that kind in the middle of the screen,
    // with, when asked, a second one of the other kind beside it.
    template <class Kind = game::MergeButton>
    void Build(float coins) {
        // Stored before the scene loads, because the wallet takes its starting total from this
        // key.
        eng::SaveStore::SetFloat("totalCoinCount", coins);
        LoadScene([this](eng::Scene& scene) {
            _scene = &scene;
            scene.CreateObject("CoinManager").AddComponent<game::CoinManager>();
            MakeEventSystem();
            eng::Canvas& canvas = MakeCanvas();
            eng::Image& background = MakeImage(canvas, "MergeButton", {.size = {400, 150}});
            _background = &background;
            eng::SceneObject& object = background.GetSceneObject();
            // The button and the upgrade component share the background image's object, and the
            // texts and icon hang below it. All but the level text are expected to go off together
            // at the maximum.
            _button = &object.AddComponent<eng::Button>();
            _upgrade = &object.AddComponent<Kind>();
            _upgrade->button = *_button;
            _upgrade->costText = Label(background, "Cost");
            _upgrade->levelText = Label(background, "Level");
            _upgrade->nameOfButton = Label(background, "Name");
            _upgrade->icon = MakeImage(background, "Icon", {.size = {40, 40}});
        });
        Frames(1);
    }

    eng::Text& Label(eng::Component& parent, const std::string& name) {
        return MakeElement(parent, name, {.size = {100, 30}}).GetSceneObject().AddComponent<eng::Text>();
    }

    // A press and release on the button; the click lands on the release frame.
    void Click() {
        eng::ScriptedInput& script = Script();
        // The point is the centre of the 1080 x 1920 screen, where the button sits. Frames count
        // from the start of each new script, so Click can be called again and again.
        script.MousePress(At::Frame(0), {540, 960}).MouseRelease(At::Frame(1));
        // Covers both the press and the release frame, so the purchase is finished when Click
        // returns.
        Frames(2);
    }

    std::string CostText() const { return _upgrade->costText->GetText(); }
    std::string LevelText() const { return _upgrade->levelText->GetText(); }
    static float Coins() { return game::CoinManager::Instance().TotalCoins(); }

    eng::Image* _background = nullptr;
    eng::Button* _button = nullptr;
    game::BaseUpgradeButton* _upgrade = nullptr;
};

TEST_F(UpgradeButtonTest, TheCostTextIsWholeDollarsShortAboveNineHundredNinetyNineOrMax) {
    struct Row {
        game::Ease cost;
        int level;
        const char* text;
    };
    const Row rows[] = {
        {Flat(12.9f), 0, "$12"},   {Flat(999.0f), 0, "$999"},   {Flat(999.9f), 0, "$999"},
        {Flat(1000.0f), 0, "$1k"}, {Flat(1500.0f), 0, "$1.5k"}, {Flat(12.0f), 5, "MAX"},
        {game::Ease{}, 0, "MAX"},  // a cost ease that is not custom reads as -1
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        eng::Engine::Reset();
        Record(5, row.level, row.cost);
        Build(0.0f);
        EXPECT_EQ(CostText(), row.text);
    }
}

TEST_F(UpgradeButtonTest, PurchasesChargeTheExactCurveValueAndStepTheTexts) {
    eng::AnimationCurve tenMore;  // 10 at level 0, 20 at level 1, ...
    // There is a key at every whole level, so each cost is read exactly at a key and does not
    // depend on how the curve runs between keys.
    for (int level = 0; level <= 10; ++level)
        tenMore.AddKey({.time = static_cast<float>(level), .value = 10.0f * static_cast<float>(level + 1)});
    game::MergeData& record = Record(10, 0, Curve(tenMore));
    Build(100.0f);
    EXPECT_EQ(LevelText(), "LEVEL 0");
    EXPECT_EQ(CostText(), "$10");
    Click();
    EXPECT_EQ(LevelText(), "LEVEL 1");
    EXPECT_EQ(CostText(), "$20");
    Click();
    EXPECT_EQ(LevelText(), "LEVEL 2");
    EXPECT_EQ(CostText(), "$30");
    // Two purchases at the levels they started from: 100 - 10 - 20 = 70.
    EXPECT_FLOAT_EQ(Coins(), 70.0f);
    Click();
    Click();  // 30 + 40 leaves 0: equal is enough
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
    EXPECT_EQ(record.UpgradeLevel(), 4);
    EXPECT_EQ(eng::SaveStore::GetInt("mergeData.upgradeCount"), 4);
    EXPECT_FLOAT_EQ(eng::SaveStore::GetFloat("totalCoinCount"), 0.0f);  // stored with the purchase
    Click();  // 50 with nothing left: nothing happens
    EXPECT_EQ(record.UpgradeLevel(), 4);
    EXPECT_FLOAT_EQ(Coins(), 0.0f);
}

TEST_F(UpgradeButtonTest, ACostShownRoundedDownIsCheckedAndChargedInFull) {
    game::MergeData& record = Record(10, 0, Flat(99.7f));
    // 99.5 covers the 99 on the label but not the 99.7 charged, so a check against the shown cost
    // would wrongly let the first click through.
    Build(99.5f);
    EXPECT_EQ(CostText(), "$99");
    Click();
    EXPECT_EQ(record.UpgradeLevel(), 0);
    EXPECT_FLOAT_EQ(Coins(), 99.5f);
    game::CoinManager::Instance().AddCoin(100.0f);
    Click();
    EXPECT_EQ(record.UpgradeLevel(), 1);
    // The full cost leaves the wallet: 99.5 + 100 - 99.7 = 99.8. Charging the shown 99 would leave
    // 100.5.
    EXPECT_FLOAT_EQ(Coins(), 99.8f);
}

TEST_F(UpgradeButtonTest, TheClickThatReachesTheMaximumSwitchesTheButtonOffForGood) {
    // Used for both ways of arriving at the off state, by a click and by starting there. The level
    // text is the one part that stays on.
    const auto expectOff = [this] {
        EXPECT_FALSE(_button->Interactable());
        EXPECT_FALSE(_upgrade->nameOfButton->Enabled());
        EXPECT_FALSE(_upgrade->icon->Enabled());
        EXPECT_FALSE(_upgrade->costText->Enabled());
        EXPECT_FALSE(_background->Enabled());
        EXPECT_FALSE(_background->RaycastTarget());
        EXPECT_TRUE(_upgrade->levelText->Enabled());
    };
    // Level 1 of 2, so a single click reaches the maximum.
    game::MergeData& record = Record(2, 1, Flat(10.0f));
    Build(100.0f);
    EXPECT_TRUE(_button->Interactable());
    Click();
    EXPECT_EQ(record.UpgradeLevel(), 2);
    EXPECT_EQ(LevelText(), "LEVEL 2");
    EXPECT_EQ(CostText(), "MAX");
    expectOff();
    // The call goes round the button that is switched off, so the refusal has to come from
    // TryUpgrade itself; 100 - 10 = 90 stays.
    _upgrade->TryUpgrade();  // even called directly, a maxed record charges nothing
    EXPECT_FLOAT_EQ(Coins(), 90.0f);

    eng::Engine::Reset();  // a record already at its maximum starts switched off
    Record(2, 2, Flat(10.0f));
    Build(100.0f);
    expectOff();
    Click();
    EXPECT_FLOAT_EQ(Coins(), 100.0f);
}

TEST_F(UpgradeButtonTest, ANegativeCostIsNeverSpentAndAResetIsShown) {
    // The default ease costs -1, and 50 coins are more than -1, so comparing the wallet with the
    // cost is not enough to refuse the purchase.
    game::MergeData& record = Record(5, 2, game::Ease{});
    Build(50.0f);
    Click();
    EXPECT_FLOAT_EQ(Coins(), 50.0f);  // spending -1 would have paid the player
    EXPECT_EQ(record.UpgradeLevel(), 2);

    record.upgradeCostIncrease = Flat(7.0f);
    // Changing the ease alone tells the button nothing. The announcement made by Reset is what
    // refreshes both texts, and it does so at once, without a frame passing.
    record.Reset();
    EXPECT_EQ(LevelText(), "LEVEL 0");
    EXPECT_EQ(CostText(), "$7");
}

TEST_F(UpgradeButtonTest, AFullGridSwitchesTheAddButtonOffWhateverItsLevelAndLeavesMergeAlone) {
    game::AddData& add = game::UpgradeDataSo::UpgradesData()->upgradeData.addData;
    add.SetMaxUpgradeCount(10);
    add.SetUpgradeCount(1);
    add.upgradeCostIncrease = Flat(10.0f);
    Record(10, 1, Flat(10.0f));
    // The records are set up once, before the loop, and serve both passes; each pass only loads a
    // new scene with a full wallet.
    for (const bool addKind : {true, false}) {
        SCOPED_TRACE(addKind ? "add" : "merge");
        if (addKind) {
            Build<game::AddButton>(100.0f);
        } else {
            Build<game::MergeButton>(100.0f);
        }
        // Raised directly, with no grid in the scene. Both records are at level 1 of 10, so a
        // button that goes off can only have done so because of this event.
        game::GridManager::gridsFilled.Invoke();
        EXPECT_EQ(_button->Interactable(), !addKind);
        EXPECT_EQ(_background->RaycastTarget(), !addKind);
        Click();
        EXPECT_FLOAT_EQ(Coins(), addKind ? 100.0f : 90.0f);
    }
    // Checked after both passes: neither the click on the disabled add button nor the merge
    // purchase may raise the add record.
    EXPECT_EQ(add.UpgradeLevel(), 1);
}

// A phone killed mid-purchase: wherever the kill lands among the purchase's writes, the next
// start finds the upgrade and its price together or neither.
TEST_F(UpgradeButtonTest, AKillAtAnyWriteOfAPurchaseKeepsNeitherAnUnpaidLevelNorLostCoins) {
    int kills = 0;
    test::KillAtEachRename(
        [this] {
            eng::Engine::Reset();
            eng::SaveStore::SetInt("mergeData.upgradeCount", 3);
            Record(10, 3, Flat(25.0f));
            Build(100.0f);
        },
        [this] { Click(); },
        [&kills](int killedAt) {
            eng::SaveStore::Close();  // as the next start reads it
            const int level = eng::SaveStore::GetInt("mergeData.upgradeCount");
            const float coins = eng::SaveStore::GetFloat("totalCoinCount");
            SCOPED_TRACE(killedAt);
            if (killedAt >= 0) {
                ++kills;
                EXPECT_TRUE((level == 3 && coins == 100.0f) || (level == 4 && coins == 75.0f))
                    << "level " << level << " with " << coins << " coins";
            } else {
                EXPECT_EQ(level, 4);
                EXPECT_FLOAT_EQ(coins, 75.0f);
            }
        });
    if (!IsSkipped()) {
        EXPECT_GE(kills, 1);
    }
}

}  // namespace

// Upgradable records: levels, costs from a custom curve, the shared asset and its storage.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/math/AnimationCurve.h"
#include "engine/storage/SaveStore.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/flow/ISaveAndLoad.h"
#include "game/foundation/AssemblyManager.h"
#include "game/types/GameTypes.h"
#include "tests/support/HeadlessTest.h"

namespace {

using game::AddData;

// Checks upgrade records from the arithmetic of a single record up to the shared asset that holds
// four of them. The first tests build records by hand, some through Configure, so they do not
// depend on the asset. The later ones go through UpgradeDataSo::UpgradesData, which hands back the
// same loaded asset until Engine::Reset, so a change made to a record there lasts for the rest of
// the test. A test that needs a fresh load therefore resets the engine first and fetches its
// references again.
class UpgradableDataTest : public test::HeadlessTest {
protected:
    // A record with maximum 5 whose cost curve is constant at `cost`.
    static void Configure(AddData& record, float cost = 12.9f) {
        record.SetMaxUpgradeCount(5);
        // With UseCustom set, the curve's value at the current level is the cost itself; without
        // it the curve would only supply the ends of an ease.
        record.upgradeCostIncrease.UseCustom = true;
        record.upgradeCostIncrease.customEase = eng::AnimationCurve::Constant(0.0f, 10.0f, cost);
    }
};

TEST_F(UpgradableDataTest, LevelsStopAtTheMaximumWhereTheCostReadsMax) {
    AddData record;
    Configure(record);
    EXPECT_FLOAT_EQ(record.UpgradeCost(), 12.9f);  // charged unrounded
    EXPECT_FLOAT_EQ(record.GetCost(), 12.0f);      // shown truncated
    // Six calls against a maximum of 5: the sixth must change nothing, which leaves level 5, 5 / 5
    // = 100 percent, and -1 as the cost shown.
    for (int i = 0; i < 6; ++i)
        record.Upgrade();
    EXPECT_EQ(record.UpgradeLevel(), 5);
    EXPECT_FLOAT_EQ(record.UpgradePercent(), 100.0f);
    EXPECT_TRUE(record.UpgradeMaxed());
    EXPECT_FLOAT_EQ(record.GetCost(), -1.0f);

    // The setter does not clamp, so the percentage goes past 100: 99 / 5 * 100 = 1980. The maxed
    // check must hold above the maximum as well as exactly at it.
    record.SetUpgradeCount(99);  // unbounded
    EXPECT_FLOAT_EQ(record.UpgradePercent(), 1980.0f);
    EXPECT_TRUE(record.UpgradeMaxed());

    AddData empty;  // a maximum of 0: never maxed, never raised
    empty.Upgrade();
    EXPECT_EQ(empty.UpgradeLevel(), 0);
    // The percentage divides 0 by 0 in floating point. NaN compares unequal to everything, itself
    // included, so it needs isnan and not EXPECT_FLOAT_EQ.
    EXPECT_TRUE(std::isnan(empty.UpgradePercent()));
    // Level 0 already equals the maximum of 0, so a bare "level >= maximum" would report maxed
    // here; a maximum of 0 has to be told apart.
    EXPECT_FALSE(empty.UpgradeMaxed());
}

TEST_F(UpgradableDataTest, MaxAnnouncesEveryStepAndResetOnce) {
    AddData record;
    Configure(record);
    int announced = 0;
    record.onUpgradeCountChanged.Add([&] { ++announced; });
    // The setter is silent, so the level is already 5 while the counter is still 0. The five
    // announcements below all come from Max, which steps through the whole range even when the
    // record is already full.
    record.SetUpgradeCount(5);
    record.Max();
    EXPECT_EQ(announced, 5);
    EXPECT_EQ(record.UpgradeLevel(), 5);
    record.Reset();
    EXPECT_EQ(announced, 6);
    EXPECT_EQ(record.UpgradeLevel(), 0);
    record.Upgrade();  // a purchase announces nothing
    EXPECT_EQ(announced, 6);
}

TEST_F(UpgradableDataTest, CostsComeFromACustomCurveAndAnEaseKindIsAnError) {
    struct Row {
        const char* name;
        game::Ease ease;
        float level;
        float expected;
        int errors;
    };
    const eng::AnimationCurve line = eng::AnimationCurve::Linear(0.0f, 120.0f, 10.0f, 5000.0f);
    // The shipped speed curve: a quadratic rise drawn as two keys, flat at the start.
    const eng::AnimationCurve quadratic({{0.0f, 120.0f, 0.0f, 0.0f}, {10.0f, 5000.0f, 976.0f, 0.0f}});
    const Row rows[] = {
        {"the default ease is an error", game::Ease{}, 3.0f, -1.0f, 1},
        {"the default curve, custom, is free", game::Ease{.UseCustom = true}, 3.0f, 0.0f, 0},
        {"a custom curve", game::Ease{.customEase = line, .UseCustom = true}, 5.0f, 2560.0f, 0},
        {"a quadratic custom curve halfway", game::Ease{.customEase = quadratic, .UseCustom = true}, 5.0f,
         120.0f + 4880.0f * 0.25f, 0},
        {"a quadratic custom curve early", game::Ease{.customEase = quadratic, .UseCustom = true}, 1.0f,
         120.0f + 4880.0f * 0.01f, 0},
        {"an ease kind with a curve is still an error",
         game::Ease{.baseEase = eng::EaseType::InQuad, .customEase = line}, 5.0f, -1.0f, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eng::Log::ClearCaptured();
        EXPECT_NEAR(row.ease.ApplyValue(row.level), row.expected, 1e-2f);
        EXPECT_EQ(ErrorsContaining("Apply value for Tween eases is not functional. Use custom instead."),
                  row.errors);
    }
}

TEST_F(UpgradableDataTest, SpeedAndIncomeFollowTheLevel) {
    game::SpeedData speed;
    speed.baseSpeed = 5.0f;
    speed.SetSpeedIncreaseAmount(0.5f);
    speed.SetMaxUpgradeCount(10);
    EXPECT_FLOAT_EQ(speed.ActiveSpeed(), 5.0f);
    // Each level adds the increase once to the base: 5 + 4 * 0.5 = 7.
    speed.SetUpgradeCount(4);
    EXPECT_FLOAT_EQ(speed.ActiveSpeed(), 7.0f);
    EXPECT_FLOAT_EQ(speed.SpeedDelta(), 5.0f);

    game::IncomeData income;
    income.SetIncomeIncreasePercentage(5);
    EXPECT_EQ(income.ActiveIncomeIncreasePercentage(), 0);
    income.SetUpgradeCount(3);
    // The percentage is the step times the level, 3 * 5 = 15, so level 0 above gives 0.
    EXPECT_EQ(income.ActiveIncomeIncreasePercentage(), 15);
}

TEST_F(UpgradableDataTest, TheAssetIsLoadedOnceAndResetsItsRecordsInOrder) {
    const eng::Ref<game::UpgradeDataSo> asset = game::UpgradeDataSo::UpgradesData();
    ASSERT_TRUE(asset);
    EXPECT_EQ(game::UpgradeDataSo::UpgradesData().Get(), asset.Get());
    game::UpgradeData& data = asset->upgradeData;
    EXPECT_GT(data.addData.MaxUpgradeCount(), 0);
    // Every shipped record has a price at every level below its top (a cost curve that is not
    // custom would read -1, "MAX", with an error line).
    game::UpgradableData* records[] = {&data.speedData, &data.incomeData, &data.addData, &data.mergeData};
    for (game::UpgradableData* record : records) {
        for (int level = 0; level < record->MaxUpgradeCount(); ++level) {
            record->SetUpgradeCount(level);
            EXPECT_GT(record->GetCost(), 0.0f) << "level " << level;
        }
        record->SetUpgradeCount(0);
    }
    EXPECT_FLOAT_EQ(data.speedData.UpgradeCost(), 120.0f);
    EXPECT_EQ(ErrorsContaining(""), 0);

    std::vector<std::string> order;
    data.speedData.onUpgradeCountChanged.Add([&] { order.push_back("speed"); });
    data.incomeData.onUpgradeCountChanged.Add([&] { order.push_back("income"); });
    data.addData.onUpgradeCountChanged.Add([&] { order.push_back("add"); });
    data.mergeData.onUpgradeCountChanged.Add([&] { order.push_back("merge"); });
    data.addData.SetUpgradeCount(3);
    game::UpgradeDataSo::ResetData();
    EXPECT_EQ(order, (std::vector<std::string>{"speed", "income", "add", "merge"}));
    EXPECT_EQ(data.addData.UpgradeLevel(), 0);
}

TEST_F(UpgradableDataTest, EachRecordKeepsItsOwnLevelAcrossARestart) {
    game::UpgradeData& data = game::UpgradeDataSo::UpgradesData()->upgradeData;
    // Four different levels, so that a record stored under another record's key would come back
    // with a visibly wrong number.
    const int levels[] = {1, 2, 3, 4};
    game::UpgradableData* records[] = {&data.speedData, &data.incomeData, &data.addData, &data.mergeData};
    for (int i = 0; i < 4; ++i) {
        records[i]->SetUpgradeCount(levels[i]);
        records[i]->Save();
    }

    eng::Engine::Reset();  // a new run: the asset is read again and takes the stored levels
    eng::SaveStore::Close();
    // Fetched anew, because data and records still refer to the asset loaded before the reset and
    // must not be used from here on.
    game::UpgradeData& again = game::UpgradeDataSo::UpgradesData()->upgradeData;
    EXPECT_EQ(again.speedData.UpgradeLevel(), 1);
    EXPECT_EQ(again.incomeData.UpgradeLevel(), 2);
    EXPECT_EQ(again.addData.UpgradeLevel(), 3);
    EXPECT_EQ(again.mergeData.UpgradeLevel(), 4);
    // The storage key is the record's field name in the asset followed by the name of the count.
    EXPECT_EQ(eng::SaveStore::GetInt("addData.upgradeCount"), 3);
}

TEST_F(UpgradableDataTest, ALevelNeverStoredLoadsAsZeroWhateverTheAssetSaid) {
    AddData record;  // as an asset authored at level 3 would leave it
    Configure(record);
    record.SetUpgradeCount(3);
    record.Load();
    EXPECT_EQ(record.UpgradeLevel(), 0);

    record.SetUpgradeCount(2);
    record.Save();
    record.SetUpgradeCount(4);
    record.Load();
    EXPECT_EQ(record.UpgradeLevel(), 2);
}

TEST_F(UpgradableDataTest, AMissingOrDamagedAssetIsNamedAndLeavesNothingLoaded) {
    struct Row {
        const char* name;
        const char* content;  // null: no file
        const char* message;
    };
    const std::string deepCurve = R"({"upgradeData": {"addData": {"maxUpgradeCount": 3, "upgradeCount": 0,
        "upgradeCostIncrease": {"customEase": )" +
                                  std::string(100000, '[') + std::string(100000, ']') + "}}}}";
    const Row rows[] = {
        {"missing", nullptr, "no asset named \"UpgradeData\""},
        {"nested too deep", deepCurve.c_str(), "lists and objects nest deeper than 64 levels"},
        {"not json", "{ upgrade", "could not be read"},
        {"a record missing", R"({"upgradeData": {"addData": {}}})",
         "upgradeData.addData: maxUpgradeCount: missing"},
        {"a wrong ease kind",
         R"({"upgradeData": {"addData": {"maxUpgradeCount": 3, "upgradeCount": 0,
             "upgradeCostIncrease": {"baseEase": "Wobbly"}}}})",
         "upgradeData.addData: upgradeCostIncrease: baseEase: \"Wobbly\" is not an ease kind"},
        {"a level above the maximum",
         R"({"upgradeData": {"addData": {"maxUpgradeCount": 3, "upgradeCount": 4}}})",
         "upgradeData.addData: upgradeCount is 4, not a whole number from 0 to 3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eng::Engine::Reset();
        eng::Log::ClearCaptured();
        const std::filesystem::path root = UserRoot() / row.name;
        std::filesystem::create_directories(root);
        if (row.content)
            std::ofstream(root / "UpgradeData.json") << row.content;
        eng::Resources::SetRoot(root);
        EXPECT_FALSE(game::UpgradeDataSo::UpgradesData());
        EXPECT_EQ(WarningsContaining(row.message), 1);
    }
}

TEST_F(UpgradableDataTest, TheSavingClassesAreListedUpgradeRecordsFirst) {
    game::RegisterGameTypes(eng::TypeRegistry::Global());
    std::vector<std::string> names;
    for (const eng::TypeInfo* type :
         game::AssemblyManager::GetClassesImplementedInterface<game::ISaveAndLoad>())
        names.push_back(type->name);
    EXPECT_EQ(names, (std::vector<std::string>{"SpeedData", "IncomeData", "MergeData", "AddData",
                                               "LevelManager", "CoinManager"}));
}

}  // namespace

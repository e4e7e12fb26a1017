#include <ostream>
#include <stdexcept>
#include <string>
#include <typeindex>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "game/foundation/DebugHelper.h"
#include "game/foundation/EventHelper.h"
#include "game/foundation/Mediator.h"
#include "game/foundation/MinMaxValue.h"
#include "game/foundation/MoneyConverter.h"
#include "game/foundation/ShortCutManager.h"
#include "game/foundation/TimeManager.h"
#include "tests/support/HeadlessTest.h"

namespace {

using SmallServicesTest = test::HeadlessTest;

TEST_F(SmallServicesTest, DebugHelperWritesOneBoldColouredInfoLine) {
    game::DebugHelper::LogRed("ATTACK");
    game::DebugHelper::LogGreen("go");
    game::DebugHelper::LogYellow("");
    // Parts are joined, numbers written out; a long line leaves nothing behind in the next.
    game::DebugHelper::LogRed("HIT INDEX : ", -12, " NAME : ", std::string("Rival with a long name"));
    game::DebugHelper::LogYellow(7);
    EXPECT_EQ(CapturedLines(), (std::vector<std::string>{
                                   "<b><color=red>ATTACK</color></b>", "<b><color=green>go</color></b>",
                                   "<b><color=yellow></color></b>",
                                   "<b><color=red>HIT INDEX : -12 NAME : Rival with a long name</color></b>",
                                   "<b><color=yellow>7</color></b>"}));
    EXPECT_EQ(InfosContaining("ATTACK"), 1);
}

TEST_F(SmallServicesTest, TheRangeIsCachedUntilSetAgainUnlessItIsNotPositive) {
    game::MinMaxValue range(3.0f, 7.0f);
    EXPECT_EQ(range.RangeBetweenMaxAndMin(), 4.0f);
    // Writing the field directly leaves the cached width at 7 - 3 = 4, while Difference() works
    // out 7 - 5 = 2 afresh.
    range.minVal = 5.0f;
    EXPECT_EQ(range.RangeBetweenMaxAndMin(), 4.0f);
    EXPECT_EQ(range.Difference(), 2.0f);
    // A width that is not positive counts as not set, so the next read works it out from the
    // fields again.
    range.SetRangeBetweenMaxAndMin(0.0f);
    EXPECT_EQ(range.RangeBetweenMaxAndMin(), 2.0f);

    game::MinMaxValue empty(5.0f, 5.0f);
    EXPECT_EQ(empty.RangeBetweenMaxAndMin(), 0.0f);
    empty.maxVal = 6.0f;
    EXPECT_EQ(empty.RangeBetweenMaxAndMin(), 1.0f);  // a zero width was not kept
}

TEST_F(SmallServicesTest, RandomIntTruncatesAFloatDrawSoTheTopIsAlmostNeverReached) {
    // A fixed seed makes the 2000 draws the same on each run, so the counts below are repeatable.
    eng::Random::InitState(7);
    const game::MinMaxValue unit(0.0f, 1.0f);
    const game::MinMaxValue twoToFive(2.0f, 5.0f);
    // Indexed by the drawn value, 0 to 5. The two ASSERT lines end the test before a value outside
    // the range could index past the array.
    int seen[6] = {};
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(unit.RandomInt(), 0);
        const int drawn = twoToFive.RandomInt();
        ASSERT_GE(drawn, 2);
        ASSERT_LE(drawn, 5);
        ++seen[drawn];
    }
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[4], 0);
    // Truncation gives 5 only for a draw of exactly 5.0; 4.999 still becomes 4.
    EXPECT_EQ(seen[5], 0);
}

struct CurrencyCase {
    float cash;
    const char* text;

    // Found by the test library when it prints a parameter, so a failing case shows its amount and
    // expected text.
    friend void PrintTo(const CurrencyCase& row, std::ostream* out) {
        *out << row.cash << " -> " << row.text;
    }
};

class CurrencyConvertTest : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(CurrencyConvertTest, WritesTheShortText) {
    EXPECT_EQ(game::MoneyConverter::CurrencyConvert(GetParam().cash), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    MoneyConverter, CurrencyConvertTest,
    ::testing::Values(CurrencyCase{0.0f, "0"}, CurrencyCase{0.0005f, "0.0"}, CurrencyCase{0.5f, "0.5"},
                      CurrencyCase{999.0f, "999"}, CurrencyCase{999.95f, "1000.0"},
                      CurrencyCase{1000.0f, "1k"}, CurrencyCase{1001.0f, "1.0k"},
                      CurrencyCase{1500.0f, "1.5k"}, CurrencyCase{12345.0f, "12.3k"},
                      CurrencyCase{999999.0f, "1000.0k"}, CurrencyCase{1000000.0f, "1M"},
                      CurrencyCase{1234567.0f, "1.2M"}, CurrencyCase{2500000000.0f, "2.5G"},
                      CurrencyCase{-1500.0f, "-1500"}, CurrencyCase{-0.25f, "-0.2"}, CurrencyCase{-0.0f, "0"},
                      CurrencyCase{-0.00005f, "0"}, CurrencyCase{4398046511104.0f, "4398.0G"}));

TEST_F(SmallServicesTest, TheTimeScaleStepperStartsWithTheSecondEntryAndWraps) {
    eng::Ref<game::TimeManager> stepper;
    LoadScene(
        [&](eng::Scene& scene) { stepper = scene.CreateObject("Time").AddComponent<game::TimeManager>(); });
    stepper->SetTimeScales({1.0f, 3.0f});
    // The first entry counts as the current one, so the first step goes to 3 and the second wraps
    // back to 1.
    stepper->ChangeTimeScale();
    EXPECT_EQ(eng::Time::TimeScale(), 3.0f);
    stepper->ChangeTimeScale();
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);

    stepper->SetTimeScales({});
    EXPECT_THROW(stepper->ChangeTimeScale(), std::out_of_range);
}

TEST_F(SmallServicesTest, ShortcutsFireForTheirKeyInListOrderOncePerPress) {
    std::vector<std::string> fired;
    eng::Ref<game::ShortCutManager> shortcuts;
    LoadScene([&](eng::Scene& scene) {
        shortcuts = scene.CreateObject("Shortcuts").AddComponent<game::ShortCutManager>();
        for (const auto& [key, label] :
             {std::pair{eng::Key::T, "t1"}, std::pair{eng::Key::R, "r"}, std::pair{eng::Key::T, "t2"}}) {
            game::ShortCutData entry;
            entry.keyCode = key;
            // The label is copied into the action because the loop variable is gone when the key
            // is pressed; the result list is captured by reference.
            entry.keyEvent.Add([&fired, label = std::string(label)] { fired.push_back(label); });
            shortcuts->keycodes.push_back(entry);
        }
        // A second entry for R without an action must be passed over without an error or an extra
        // result.
        shortcuts->keycodes.push_back(
            game::ShortCutData{.keyCode = eng::Key::R, .keyEvent = {}});  // no action
    });
    auto script = std::make_unique<eng::ScriptedInput>();
    script->KeyPress(eng::ScriptedInput::At::Frame(1), eng::Key::T)
        .KeyPress(eng::ScriptedInput::At::Frame(3), eng::Key::R);
    eng::InputState::SetSource(std::move(script));
    // Five frames cover the presses in frames 1 and 3 and leave some over, in which nothing may
    // fire again.
    Frames(5);
    EXPECT_EQ(fired, (std::vector<std::string>{"t1", "t2", "r"}));
}

TEST_F(SmallServicesTest, TheMediatorIsNotImplementedAndUnsubscribingWithoutOneCreatesNothing) {
    LoadScene([](eng::Scene& scene) { scene.CreateObject("Only"); });
    // Without a mediator this returns quietly. The same call at the end of the test throws,
    // because by then one exists.
    game::EventHelper::Unsubscribe(std::type_index(typeid(int)), [] {});
    EXPECT_TRUE(game::Mediator::IsNull());
    EXPECT_EQ(eng::SceneManager::ActiveScene().ObjectCount(), 1u);

    // Subscribing asks for the instance and so creates the mediator's object before the call
    // throws, which is why the object is found afterwards.
    EXPECT_THROW(game::EventHelper::Subscribe(std::type_index(typeid(int)), [] {}), eng::NotImplementedError);
    EXPECT_NE(eng::SceneManager::ActiveScene().FindObjectByName("Mediator"), nullptr);
    EXPECT_THROW(game::EventHelper::Send(std::string("sender"), 1, 2.0f), eng::NotImplementedError);
    EXPECT_THROW(game::EventHelper::Unsubscribe(std::type_index(typeid(int)), [] {}),
                 eng::NotImplementedError);
}

}  // namespace

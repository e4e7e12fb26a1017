// Every shipped level played headless by the autopilot, as the program plays it: the transcript
// of each match obeys the game's rules, every match reaches an outcome, and a seed's transcript
// is the same byte for byte every time.
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "game/levels/LevelLoader.h"
#include "game/play/PlaySession.h"
#include "game/settings/PlayerSettings.h"
#include "tests/acceptance/ProgramTranscriptRules.h"
#include "tests/support/HeadlessTest.h"

namespace {

// A run that goes on past this is stuck: no level is that long.
constexpr double RUN_LIMIT_SECONDS = 240.0;

struct Played {
    std::string transcript;
    std::vector<game::MatchSummary> matches;
};

class ProgramMatchesTest : public test::HeadlessTest {
protected:
    // One run from a clean engine and empty stores (or the stores the last run left, as after a
    // quit), as `stairclash --headless --autopilot`; level 0 plays the stored one.
    Played Play(int level, unsigned seed, int matches = 1, double seconds = RUN_LIMIT_SECONDS,
                bool freshProgress = true) {
        // The last run's objects store what they hold (a won match's coins) on their way out:
        // they go first, then the stores, then for fresh progress their folder.
        eng::Engine::Reset();
        eng::SaveStore::Close();
        eng::PreferenceStore::Close();
        if (freshProgress)
            std::filesystem::remove_all(DataDir());
        eng::Random::InitState(seed);
        std::ostringstream out;
        game::PlaySession session(
            game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()),
            {.level = level, .autopilot = true, .matches = matches, .seconds = seconds, .transcript = &out});
        session.RunHeadless();
        return {out.str(), session.GetTranscript().Matches()};
    }
};

std::vector<int> ShippedLevels() {
    std::vector<int> numbers;
    const size_t count = game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()).size();
    for (size_t number = 1; number <= count; ++number)
        numbers.push_back(static_cast<int>(number));
    return numbers;
}

class ShippedLevelTest : public ProgramMatchesTest,
                         public ::testing::WithParamInterface<std::tuple<int, unsigned>> {};

TEST_P(ShippedLevelTest, TheAutopilotPlaysItToAnOutcomeByTheRules) {
    const auto [level, seed] = GetParam();
    const Played played = Play(level, seed);
    ASSERT_EQ(played.matches.size(), 1u);
    const game::MatchSummary& match = played.matches.front();
    EXPECT_TRUE(match.decided) << match.Line();
    EXPECT_EQ(match.levelNumber, 1) << "a first run shows level 1 wherever it starts";
    for (const std::string& broken : test::ProgramTranscriptRules::Breaks(played.transcript))
        ADD_FAILURE() << broken;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevelTest,
                         ::testing::Combine(::testing::ValuesIn(ShippedLevels()),
                                            ::testing::Values(1u, 2u, 3u)),
                         [](const auto& param) {
                             return "Level" + std::to_string(std::get<0>(param.param)) + "Seed" +
                                    std::to_string(std::get<1>(param.param));
                         });

// Rivals chase once their stacks reach the attack threshold, whomever they draw, the player
// included; the level whose rivals go on with a chase most often shows it over a few matches.
TEST_F(ProgramMatchesTest, TheRivalsOfTheMostAggressiveLevelChaseTheOtherCharacters) {
    const std::vector<game::LevelFile> levels =
        game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder());
    size_t aggressive = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].rivals.front().pilot.aggression > levels[aggressive].rivals.front().pilot.aggression)
            aggressive = i;
    }
    const game::LevelFile& level = levels[aggressive];
    std::map<std::string, int> chasesOf;  // by target, over the seeds
    int ends = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        const Played played = Play(static_cast<int>(aggressive) + 1, seed);
        std::istringstream lines(played.transcript);
        std::string line;
        while (std::getline(lines, line)) {
            const nlohmann::json event = nlohmann::json::parse(line);
            if (event.at("event") == "chase")
                ++chasesOf[event.at("target").get<std::string>()];
            ends += event.at("event") == "chase_end" ? 1 : 0;
        }
        for (const std::string& broken : test::ProgramTranscriptRules::Breaks(played.transcript))
            ADD_FAILURE() << "seed " << seed << ": " << broken;
    }
    EXPECT_GE(chasesOf.size(), level.rivals.size()) << "few characters were ever chased";
    EXPECT_GT(chasesOf[level.identities.at(static_cast<size_t>(level.player.identity)).name], 0)
        << "nobody chased the player";
    EXPECT_GT(ends, 0);
}

TEST_F(ProgramMatchesTest, ASeedReplaysByteForByteAndAnotherSeedPlaysDifferently) {
    // Long enough for collections, hits and knock-outs; the whole match adds nothing here.
    const Played first = Play(1, 7, 1, 15.0);
    const Played again = Play(1, 7, 1, 15.0);
    const Played other = Play(1, 8, 1, 15.0);
    ASSERT_FALSE(first.transcript.empty());
    EXPECT_EQ(first.transcript, again.transcript);
    EXPECT_NE(first.transcript, other.transcript);
}

TEST_F(ProgramMatchesTest, MatchesFollowTheLevelLoopThroughNextAndRetry) {
    const Played played = Play(1, 2, 2);
    ASSERT_EQ(played.matches.size(), 2u);
    // A win moves on to the next level (and the next number), a loss retries the same one.
    for (size_t i = 1; i < played.matches.size(); ++i) {
        const game::MatchSummary& before = played.matches[i - 1];
        const game::MatchSummary& after = played.matches[i];
        SCOPED_TRACE(before.Line() + " / " + after.Line());
        EXPECT_EQ(after.levelNumber, before.levelNumber + (before.won ? 1 : 0));
        EXPECT_EQ(after.levelName == before.levelName, !before.won);
    }
    EXPECT_NE(played.transcript.find(R"("event":"button","name":"start")"), std::string::npos);
    for (const std::string& broken : test::ProgramTranscriptRules::Breaks(played.transcript))
        ADD_FAILURE() << broken;
}

// The unscaled second at which the run's `nth` match (1 = the first) started; -1 without one.
double MatchStartedAt(const std::string& transcript, int nth) {
    std::istringstream lines(transcript);
    std::string line;
    while (std::getline(lines, line)) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event.at("event") == "match_started" && --nth == 0)
            return event.at("time").get<double>();
    }
    return -1.0;
}

TEST_F(ProgramMatchesTest, AQuitMidLoopAndARestartGoOnFromTheStoredLevel) {
    // A seed whose first match the player wins, so the loop moves on to the second level.
    unsigned seed = 1;
    Played whole;
    for (; seed <= 10; ++seed) {
        whole = Play(1, seed, 2);
        if (whole.matches.size() == 2 && whole.matches.front().won)
            break;
    }
    ASSERT_LE(seed, 10u) << "no seed of ten won the first level";
    const game::MatchSummary& second = whole.matches[1];
    // The same run quit in the middle of its second match (the same seed plays the same), then
    // a restart from what it stored.
    const double quitAt = MatchStartedAt(whole.transcript, 2) + 2.0;
    ASSERT_GT(quitAt, 2.0);
    const Played cut = Play(1, seed, 2, quitAt);
    ASSERT_EQ(cut.matches.size(), 2u);
    EXPECT_FALSE(cut.matches[1].decided) << "the quit came after the second match was decided";
    const Played restarted = Play(0, seed, 1, RUN_LIMIT_SECONDS, false);
    ASSERT_EQ(restarted.matches.size(), 1u);
    EXPECT_EQ(restarted.matches.front().levelName, second.levelName);
    EXPECT_EQ(restarted.matches.front().levelNumber, second.levelNumber);
    EXPECT_NE(restarted.matches.front().levelName, whole.matches.front().levelName);
}

std::vector<nlohmann::json> Events(const std::string& transcript) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(transcript);
    std::string line;
    while (std::getline(lines, line))
        events.push_back(nlohmann::json::parse(line));
    return events;
}

// What the player hears and feels, read from the transcript: the jingle of the outcome within
// a moment of it, and the hits' thuds and the collections' pops and taps along the way.
TEST_F(ProgramMatchesTest, TheTranscriptHearsTheOutcomesJingleAtOnce) {
    constexpr double MOMENT_SECONDS = 0.1;
    struct Case {
        int level;
        unsigned seed;
        bool won;
    };
    // Level 1 seed 25 is won by the timer; level 5 seed 2 is lost to a knock-out.
    for (const Case c : {Case{1, 25, true}, Case{5, 2, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(c.seed));
        const std::vector<nlohmann::json> events = Events(Play(c.level, c.seed).transcript);
        const auto outcome = std::find_if(events.begin(), events.end(),
                                          [](const nlohmann::json& e) { return e.at("event") == "outcome"; });
        ASSERT_NE(outcome, events.end());
        ASSERT_EQ(outcome->at("won").get<bool>(), c.won);
        const double decidedAt = outcome->at("time").get<double>();
        const char* jingle = c.won ? "WinSound" : "LoseSound";
        int jingles = 0;
        int collectPops = 0;
        int lightTaps = 0;
        for (const nlohmann::json& e : events) {
            if (e.at("event") == "sound" && e.at("clip") == jingle) {
                ++jingles;
                EXPECT_GE(e.at("time").get<double>(), decidedAt);
                EXPECT_LE(e.at("time").get<double>(), decidedAt + MOMENT_SECONDS);
                EXPECT_EQ(e.at("volume").get<double>(), 1.0);
            }
            collectPops += e.at("event") == "sound" && e.at("clip") == "CollectPop";
            lightTaps += e.at("event") == "haptic" && e.at("kind") == "light";
        }
        EXPECT_EQ(jingles, 1);
        EXPECT_GT(collectPops, 0);
        EXPECT_EQ(collectPops, lightTaps) << "each of the player's collections pops and taps once";
    }
}

TEST_F(ProgramMatchesTest, StoredSettingsSilenceAWholeMatchAndOpenTheTranscript) {
    eng::PreferenceStore::SetInt(game::PlayerSettings::SOUND_KEY, 0);
    eng::PreferenceStore::SetInt(game::PlayerSettings::VIBRATION_KEY, 0);
    const Played played = Play(1, 2, 1, RUN_LIMIT_SECONDS, false);
    const std::vector<nlohmann::json> events = Events(played.transcript);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].at("event"), "setting");
    EXPECT_EQ(events[0].at("name"), "sound");
    EXPECT_EQ(events[0].at("value"), false);
    EXPECT_EQ(events[1].at("name"), "vibration");
    EXPECT_EQ(events[1].at("value"), false);
    int collected = 0;
    for (const nlohmann::json& e : events) {
        EXPECT_NE(e.at("event"), "sound") << e.dump();
        EXPECT_NE(e.at("event"), "haptic") << e.dump();
        collected += e.at("event") == "collected";
    }
    EXPECT_GT(collected, 0);
}

}  // namespace

/*
 * Checks that analytics events are kept in memory and also appended to a log in the state
 * directory, one JSON object to a line. Events count only after initialisation, and a log that
 * cannot be written costs a warning but not the event.
 */
#include "engine/platform/Analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/storage/UserFilesTest.h"

namespace {

using eng::Analytics;

class AnalyticsTest : public test::UserFilesTest {
protected:
    std::filesystem::path LogFile() const { return StateDir() / "analytics.jsonl"; }
};

TEST_F(AnalyticsTest, EventsAreKeptAndAppendedAsJsonLines) {
    Analytics::Initialize();
    Analytics::DesignEvent("OnGameStarted", 0);
    Frames(3);
    Analytics::DesignEvent("OnLevelUnlocked", 4);

    ASSERT_EQ(Analytics::Events().size(), 2u);
    EXPECT_EQ(Analytics::Events()[1].name, "OnLevelUnlocked");
    EXPECT_EQ(Analytics::Events()[1].value, 4.0f);
    EXPECT_EQ(Analytics::Events()[1].frame, 3);
    // The fixture's frames last a sixtieth of a second, so three of them put the second event at
    // 0.05 seconds.
    EXPECT_DOUBLE_EQ(Analytics::Events()[1].timeSeconds, 3.0 / 60.0);

    std::istringstream lines(ReadFile(LogFile()));
    std::string line;
    std::vector<nlohmann::json> parsed;
    while (std::getline(lines, line))
        parsed.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(parsed.size(), 2u);
    // The whole object is compared, so a missing or additional key fails here too.
    EXPECT_EQ(parsed[0],
              nlohmann::json::parse(R"({"event": "OnGameStarted", "value": 0.0, "frame": 0, "time": 0.0})"));
    EXPECT_EQ(parsed[1]["event"], "OnLevelUnlocked");
    EXPECT_EQ(parsed[1]["value"], 4.0);
    EXPECT_EQ(parsed[1]["frame"], 3);
}

TEST_F(AnalyticsTest, AnEventBeforeInitialiseIsDroppedWithAWarning) {
    Analytics::DesignEvent("OnGameStarted", 0);
    EXPECT_EQ(WarningsContaining("\"OnGameStarted\" sent before Initialize"), 1);
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_FALSE(std::filesystem::exists(LogFile()));
}

TEST_F(AnalyticsTest, AnUnwritableLogIsReportedAndTheEventKept) {
    // A plain file stands where a parent directory is needed, so the log's directory cannot be
    // created, whatever permissions the test runs with.
    WriteFile(UserRoot() / "plain-file", "not a directory");
    eng::UserDirectories::SetStateDirectory(UserRoot() / "plain-file" / "state");
    Analytics::Initialize();
    Analytics::DesignEvent("OnGameEnded", 0);
    EXPECT_EQ(WarningsContaining("could not append to " + (UserRoot() / "plain-file" / "state").string()), 1);
    EXPECT_EQ(Analytics::Events().size(), 1u);
}

TEST_F(AnalyticsTest, ResetForgetsEventsAndInitialisation) {
    Analytics::Initialize();
    Analytics::DesignEvent("OnGameStarted", 0);
    eng::Engine::Reset();
    EXPECT_FALSE(Analytics::IsInitialized());
    EXPECT_TRUE(Analytics::Events().empty());
}

}  // namespace

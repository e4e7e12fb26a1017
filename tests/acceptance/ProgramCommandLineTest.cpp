// The program itself, run as a user would run it: bad arguments and bad level files stop it
// with a message and exit code 2 before anything plays; a headless run prints its summary.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/HeadlessTest.h"
#include "tests/support/ProgramRun.h"

namespace {

// Each test starts the program through Run and judges it from outside, by its exit status, its two
// output streams and the files it leaves.
class ProgramCommandLineTest : public test::HeadlessTest {
protected:
    using Result = test::ProgramRun;

    // Runs the program headless with `arguments` (its data kept in this test's folder).
    Result Run(const std::string& arguments) const { return Result::Headless(UserRoot(), DataDir(), arguments); }
    static std::string Read(const std::filesystem::path& path) { return Result::Read(path); }
};

// Each row is a separate run of the program. The expectations don't stop the loop, so the later
// rows still report after one fails.
TEST_F(ProgramCommandLineTest, BadArgumentsGiveTheUsageAndExitCode2) {
    struct Row {
        const char* arguments;
        const char* message;  // a part of the first line on standard error
        bool usage = true;    // the usage follows (the level loader's messages stand alone)
    };
    // 0 is refused as a number, while 99 is a good number with no such level, so the two give
    // different messages. Rows that match only the flag's name leave the rest of the wording free.
    const Row rows[] = {
        {"--bogus", "--bogus"},
        {"--level 0", "--level: wants a number above 0, not \"0\""},
        {"--level 99", "--level 99: there are"},
        {"--level two", "--level"},
        {"--seconds -1", "--seconds: wants a number above 0"},
        {"--matches 0", "--matches: wants a number above 0"},
        {"--seed", "--seed"},
        {"--size 540", "--size wants WIDTHxHEIGHT"},
        {"--transcript /nonexistent-folder/t.jsonl", "--transcript: cannot write"},
        {"--levels-dir /nonexistent-folder", "/nonexistent-folder: $: cannot be read", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments);
        const Result result = Run(row.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
        // Compares two truths, so it works both ways: a row with usage set fails if the usage is
        // missing, and the levels folder row fails if it is printed.
        EXPECT_EQ(result.err.find("usage: stairclash") != std::string::npos, row.usage) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST_F(ProgramCommandLineTest, ABadLevelFileInTheLevelsFolderIsNamedAndNothingPlays) {
    const std::filesystem::path levels = UserRoot() / "levels";
    std::filesystem::create_directories(levels);
    // The text is well-formed JSON, so the refusal has to come from its contents: matchSeconds
    // holds a string. The stream is a temporary that closes at the end of this statement, so the
    // file is complete before the program reads it.
    std::ofstream(levels / "01-broken.json") << R"({"name": "Broken", "matchSeconds": "long"})";
    const Result result = Run("--autopilot --levels-dir '" + levels.string() + "'");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("01-broken.json"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("matchSeconds"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
}

TEST_F(ProgramCommandLineTest, HelpAndVersionExitCleanly) {
    const Result help = Run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--level", "--seed", "--seconds", "--matches", "--autopilot",
                             "--transcript", "--data-dir", "--levels-dir", "--screenshot", "--frames", "--size"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    const Result version = Run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("stairclash"), std::string::npos);
}

TEST_F(ProgramCommandLineTest, WithoutTheAutopilotAHeadlessRunWaitsAtTheStartScreen) {
    const std::filesystem::path transcript = UserRoot() / "wait.jsonl";
    // Nobody presses start here, so the time limit is what ends the run.
    const Result result = Run("--seconds 1 --transcript '" + transcript.string() + "'");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("no match played"), std::string::npos) << result.out;
    const std::string lines = Read(transcript);
    // Shows that the transcript was written; without this, the check for no match_started would
    // also pass on an empty file.
    EXPECT_NE(lines.find(R"("event":"scene")"), std::string::npos);
    EXPECT_EQ(lines.find("match_started"), std::string::npos);
}

TEST_F(ProgramCommandLineTest, AnAutopilotRunPrintsOneSummaryLineAMatchAndAJsonTranscript) {
    const std::filesystem::path transcript = UserRoot() / "match.jsonl";
    const Result result = Run("--autopilot --level 1 --seed 4 --transcript '" + transcript.string() + "'");
    EXPECT_EQ(result.status, 0) << result.err;
    // rfind from position 0 looks only at the start of the output, so it gives 0 for a matching
    // prefix and npos otherwise.
    EXPECT_EQ(result.out.rfind("match 1: level 1 (", 0), 0u) << result.out;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
    std::ifstream file(transcript);
    std::string line;
    int outcomes = 0;
    while (std::getline(file, line)) {
        // parse throws on a line that isn't JSON, which fails the test, so each line has to be
        // complete JSON by itself.
        const nlohmann::json event = nlohmann::json::parse(line);
        EXPECT_TRUE(event.contains("frame") && event.contains("time") && event.contains("event")) << line;
        outcomes += event.at("event") == "outcome" ? 1 : 0;
    }
    EXPECT_EQ(outcomes, 1);
}

TEST_F(ProgramCommandLineTest, TheBalanceReportPlaysEachSeedFromFreshProgressAndPrintsARowALevel) {
    // Seeds count up from --seed, one a match: 2 matches from seed 3 give the 3-4 expected in the
    // title.
    const Result result = Run("--autopilot --report --matches 2 --level 1 --seed 3");
    EXPECT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::string title, header, row;
    std::getline(lines, title);
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_NE(title.find("2 matches a level, seeds 3-4"), std::string::npos) << result.out;
    EXPECT_EQ(header.rfind("level  name", 0), 0u) << result.out;
    EXPECT_EQ(row.rfind("    1  First Steps            2 ", 0), 0u) << result.out;
    // The check is for the folder itself, so a run that only created it would fail too.
    EXPECT_FALSE(std::filesystem::exists(DataDir())) << "the report changed the stored progress";
}

}  // namespace

// The program itself, run as a user would run it: bad arguments and bad level files stop it
// with a message and exit code 2 before anything plays; a headless run prints its summary.
#include <sys/stat.h>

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

class ProgramCommandLineTest : public test::HeadlessTest {
protected:
    using Result = test::ProgramRun;

    // Runs the program headless with `arguments` (its data kept in this test's folder).
    Result Run(const std::string& arguments) const {
        return Result::Headless(UserRoot(), DataDir(), arguments);
    }
    static std::string Read(const std::filesystem::path& path) { return Result::Read(path); }
};

TEST_F(ProgramCommandLineTest, BadArgumentsGiveTheUsageAndExitCode2) {
    struct Row {
        const char* arguments;
        const char* message;  // a part of the first line on standard error
        bool usage = true;    // the usage follows (the level loader's messages stand alone)
    };
    const Row rows[] = {
        {"--bogus", "--bogus"},
        {"--level 0", "--level: wants a whole number from 1 to 1000, not \"0\""},
        {"--level 0x2", "--level: wants a whole number from 1 to 1000, not \"0x2\""},
        {"--level 99", "--level 99: there are"},
        {"--level two", "--level"},
        {"--seconds -1", "--seconds: wants a number above 0 and at most 86400, not \"-1\""},
        {"--seconds 0", "--seconds: wants a number above 0"},
        {"--seconds 86400.01", "--seconds: wants a number above 0"},
        {"--seconds inf", "--seconds: wants a number above 0 and at most 86400, not \"inf\""},
        {"--seconds infinity", "--seconds: wants a number above 0"},
        {"--seconds 0x10", "--seconds: wants a number above 0"},
        {"--seconds 1e3", "--seconds: wants a number above 0"},
        {"--seconds 2.", "--seconds: wants a number above 0"},
        {"--matches 0", "--matches: wants a whole number from 1 to 100000, not \"0\""},
        {"--matches 100001", "--matches: wants a whole number from 1 to 100000"},
        {"--frames 1.5", "--frames: wants a whole number from 1 to 5184000, not \"1.5\""},
        {"--frames 5184001", "--frames: wants a whole number from 1 to 5184000"},
        {"--seed", "--seed"},
        {"--seed -1", "--seed: wants a whole number from 0 to 4294967295, not \"-1\""},
        {"--seed 4294967296", "--seed: wants a whole number from 0 to 4294967295"},
        {"--size 540", "--size wants WIDTHxHEIGHT"},
        {"--size 99999999999x1", "--size wants WIDTHxHEIGHT in pixels, each side 64 to 4096"},
        {"--size 63x960", "--size wants WIDTHxHEIGHT"},
        {"--size 540x4097", "--size wants WIDTHxHEIGHT"},
        {"--size 540x960x", "--size wants WIDTHxHEIGHT"},
        {"--size +540x960", "--size wants WIDTHxHEIGHT"},
        {"--safe-area 0,140,0", "--safe-area wants four insets in pixels"},
        {"--safe-area 0,99999999999,0,0",
         "--safe-area wants four insets in pixels, LEFT,TOP,RIGHT,BOTTOM, each 0 to 4096"},
        {"--safe-area 0,140,0,-1", "--safe-area wants four insets"},
        {"--safe-area 0,140,0,100,", "--safe-area wants four insets"},
        {"--transcript /nonexistent-folder/t.jsonl", "--transcript: cannot write"},
        {"--levels-dir /nonexistent-folder", "/nonexistent-folder: $: cannot be read", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments);
        const Result result = Run(row.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("usage: stairclash") != std::string::npos, row.usage) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST_F(ProgramCommandLineTest, NumbersAtTheEndsOfTheirBoundsAreTaken) {
    for (const char* arguments :
         {"--level 1 --seed 0 --seconds 0.5 --frames 1 --size 64x64 --safe-area 0,0,0,0",
          "--autopilot --level 1 --seed 4294967295 --seconds 86400 --frames 5184000 "
          "--matches 1 --size 4096x4096 --safe-area 4096,4096,4096,4096"}) {
        SCOPED_TRACE(arguments);
        const Result result = Run(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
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

// A level file the filesystem will not give up is a level fault like any other, not an abort.
TEST_F(ProgramCommandLineTest, ALevelFileTheFilesystemRefusesIsNamedWithExitCode2) {
    struct Row {
        const char* what;
        const char* target;  // of the symlink x.json
        const char* problem;
    };
    const Row rows[] = {
        {"a loop", "x.json", "Too many levels of symbolic links"},
        {"dangling", "gone.json", "No such file or directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::filesystem::path levels = UserRoot() / "levels" / row.what;
        std::filesystem::create_directories(levels);
        std::filesystem::create_symlink(row.target, levels / "x.json");
        const Result result = Run("--autopilot --levels-dir '" + levels.string() + "'");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "stairclash: " + (levels / "x.json").string() +
                                  ": $: cannot be read: " + row.problem + "\n");
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

// A transcript that cannot be written is named, and a run that lost it does not pass for a good
// one; a FIFO nobody reads is refused at once instead of holding the program at its open.
TEST_F(ProgramCommandLineTest, ATranscriptThatCannotBeWrittenIsNamedAndFailsTheRun) {
    const std::filesystem::path fifo = UserRoot() / "fifo";
    std::filesystem::create_directories(UserRoot());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        std::string transcript;
        int status;
        std::string message;  // the first line on standard error
    };
    const Row rows[] = {
        {"/dev/full", 1,
         "stairclash: the transcript is incomplete: cannot write /dev/full: No space left on device"},
        {fifo.string(), 2,
         "stairclash: --transcript: cannot write " + fifo.string() +
             ", a FIFO that no process reads: No such device or address"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.transcript);
        const Result result = Run("--seconds 1 --transcript '" + row.transcript + "'");
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), row.message) << result.err;
    }
}

TEST_F(ProgramCommandLineTest, HelpAndVersionExitCleanly) {
    const Result help = Run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag :
         {"--headless", "--level", "--seed", "--seconds", "--matches", "--autopilot", "--transcript",
          "--data-dir", "--levels-dir", "--screenshot", "--frames", "--size"})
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

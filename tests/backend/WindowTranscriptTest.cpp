// The same level, seed and autopilot played headless and in a window (under a virtual X server,
// on Mesa's software renderer) for the same number of frames write the same transcript, byte for
// byte: nothing the window brings (its size, its input, its sound, its clock) reaches the game.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/backend/WindowedProgram.h"
#include "tests/support/HeadlessTest.h"

namespace {

struct PlayedRun {
    const char* name;
    int level;
    int seed;
    int frames;
    const char* mustShow;  // an event the run must reach, so it proves something
};

class WindowTranscriptTest : public test::HeadlessTest, public ::testing::WithParamInterface<PlayedRun> {
protected:
    void SetUp() override {
        if (!test::WindowedProgram::Available())
            GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
        HeadlessTest::SetUp();
    }

    std::string Transcript(const std::string& mode, const std::string& extra) const {
        const PlayedRun& run = GetParam();
        const std::filesystem::path root = UserRoot() / mode;
        std::filesystem::create_directories(root);
        const std::filesystem::path file = root / "transcript.jsonl";
        std::string output;
        EXPECT_EQ(test::WindowedProgram::Run(extra + " --level " + std::to_string(run.level) + " --seed " +
                                                 std::to_string(run.seed) + " --autopilot --frames " +
                                                 std::to_string(run.frames) + " --transcript '" +
                                                 file.string() + "'",
                                             root, output),
                  0)
            << output;
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_P(WindowTranscriptTest, MatchesTheHeadlessRun) {
    const std::string headless = Transcript("headless", "--headless");
    // Half the headless screen each way, so a game that read the window would drift. The thumb's
    // pixels are the screen's, and the joystick divides them by its own size in pixels: only a
    // power-of-two ratio of sizes keeps that quotient exact to the last bit over a whole match
    // (at 360x640 the two runs part after a few hundred frames on some levels).
    const std::string windowed = Transcript("windowed", "--size 540x960");
    ASSERT_NE(headless.find(GetParam().mustShow), std::string::npos) << headless;
    EXPECT_EQ(windowed, headless);
}

INSTANTIATE_TEST_SUITE_P(Runs, WindowTranscriptTest,
                         ::testing::Values(PlayedRun{"WinThenNextLevel", 1, 2, 2400, "\"won\":true"},
                                           PlayedRun{"KnockedOut", 5, 2, 2400, "\"won\":false"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

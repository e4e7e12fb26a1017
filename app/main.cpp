// The stairclash program: plays the level loop from the start-up scene, in a window or
// headless, optionally with the autopilot on the player's side and a transcript of the run.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "backend/WindowedGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UserDirectories.h"
#include "game/levels/LevelFileError.h"
#include "game/levels/LevelLoader.h"
#include "game/play/BalanceReport.h"
#include "game/play/MatchRunner.h"
#include "game/play/PlaySession.h"

namespace {

constexpr const char* VERSION = "stairclash 0.1";
constexpr const char* USAGE =
    "usage: stairclash [--headless] [--level N] [--seed S] [--seconds T] [--matches M] [--autopilot]\n"
    "                  [--transcript FILE] [--data-dir DIR] [--levels-dir DIR] [--report]\n"
    "                  [--screenshot FILE] [--frames N] [--size WxH] [--safe-area L,T,R,B] [--help]\n"
    "                  [--version]\n";
// Bad arguments and bad level files stop the program before anything starts.
constexpr int EXIT_USAGE = 2;
// Without the autopilot nothing presses the start panel: a headless run waits this long.
constexpr double HEADLESS_WAIT_SECONDS = 3.0;
// Seeds a level the balance report plays without --matches.
constexpr int REPORT_MATCHES = 10;

struct Options {
    bool headless = false;
    int level = 0;
    unsigned seed = 1;
    std::optional<double> seconds;
    std::optional<int> matches;
    bool autopilot = false;
    std::string transcript;
    std::string dataDir;
    std::string levelsDir;
    std::string screenshot;
    int frames = 0;
    std::string size = "540x960";
    std::string safeArea = "0,0,0,0";
    bool report = false;
};

// A check that reads the option's text as a number above zero.
CLI::Validator Positive() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            try {
                size_t used = 0;
                const double value = std::stod(text, &used);
                if (used == text.size() && value > 0.0)
                    return {};
            } catch (const std::exception&) {
            }
            return "wants a number above 0, not \"" + text + "\"";
        },
        "POSITIVE");
}

bool ParseSize(const std::string& text, glm::ivec2& size) {
    char rest = 0;
    return std::sscanf(text.c_str(), "%dx%d%c", &size.x, &size.y, &rest) == 2 && size.x > 0 && size.y > 0;
}

bool ParseInsets(const std::string& text, eng::ScreenInsets& insets) {
    char rest = 0;
    return std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &insets.left, &insets.top, &insets.right,
                       &insets.bottom, &rest) == 4 &&
           std::min({insets.left, insets.top, insets.right, insets.bottom}) >= 0;
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "stairclash: %s\n%s", problem.c_str(), USAGE);
    return EXIT_USAGE;
}

void PrintSummary(const game::PlaySession& session) {
    for (const std::string& line : session.SummaryLines())
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int RunHeadless(const Options& options, std::vector<game::LevelFile> levels, std::ostream* transcript) {
    game::PlaySession::Settings settings{
        .level = options.level,
        .autopilot = options.autopilot,
        .matches = options.matches.value_or(options.autopilot ? 1 : 0),
        .seconds = options.seconds.value_or(options.autopilot ? 0.0 : HEADLESS_WAIT_SECONDS),
        .transcript = transcript};
    // "--frames N" ends the run on frame N, as a window's does: its clock then reads N steps, half
    // a step past the limit, so the rounding of the summed steps cannot move the end a frame.
    if (options.frames > 0) {
        settings.matches = options.matches.value_or(0);
        const double framesSeconds = (options.frames - 0.5) * game::PlaySession::HEADLESS_STEP_SECONDS;
        settings.seconds = options.seconds ? std::min(*options.seconds, framesSeconds) : framesSeconds;
    }
    eng::Engine::Reset();
    eng::Random::InitState(options.seed);
    {
        game::PlaySession session(std::move(levels), settings);
        session.RunHeadless();
        PrintSummary(session);
        eng::Engine::SendApplicationQuit();
    }
    eng::Engine::Reset();
    return 0;
}

// Each level (or the --level one) played --matches times with the seeds from --seed on, each
// match from fresh progress, then the balance report.
int RunReport(const Options& options, std::vector<game::LevelFile> levels) {
    const int seeds = options.matches.value_or(REPORT_MATCHES);
    game::MatchRunner runner(std::move(levels));
    game::BalanceReport report;
    for (int level = 1; level <= runner.LevelCount(); ++level) {
        if (options.level > 0 && level != options.level)
            continue;
        for (int i = 0; i < seeds; ++i) {
            for (const game::MatchSummary& match : runner.Play(level, options.seed + static_cast<unsigned>(i), {}))
                report.Add(level, match);
        }
    }
    std::printf("balance report: the autopilot on the player's side, %d matches a level, seeds %u-%u\n", seeds,
                options.seed, options.seed + static_cast<unsigned>(seeds) - 1);
    for (const std::string& line : report.Lines())
        std::printf("%s\n", line.c_str());
    return 0;
}

// Plays in a window; "--screenshot" and "--frames" make a run of fixed 1/60 s frames that ends on
// its own, so it can be compared with a headless one.
int RunWindowed(const Options& options, std::vector<game::LevelFile> levels, std::ostream* transcript) {
    backend::WindowedSettings window;
    ParseSize(options.size, window.sizePoints);
    ParseInsets(options.safeArea, window.safeAreaInsets);
    window.screenshot = options.screenshot;
    window.frames = options.frames > 0 ? options.frames : (options.screenshot.empty() ? 0 : 1);
    window.fixedStep = window.frames > 0;
    game::PlaySession session(std::move(levels), {.level = options.level,
                                                  .autopilot = options.autopilot,
                                                  .matches = options.matches.value_or(0),
                                                  .seconds = options.seconds.value_or(0.0),
                                                  .transcript = transcript});
    if (options.autopilot)
        window.makeInput = [&session] { return session.MakeInput(); };
    window.onFrame = [&session](const backend::FrameTiming&) { session.AfterFrame(); };
    eng::Engine::Reset();
    eng::Random::InitState(options.seed);
    int status = 1;
    try {
        status = backend::WindowedGame::Run(window, [&session] { session.Start(); });
        session.End();
        PrintSummary(session);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stairclash: %s\n", error.what());
    }
    eng::Engine::Reset();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "stairclash: collect bricks of your colour, build a staircase, knock your rivals' columns away"};
    Options options;
    app.set_version_flag("--version", VERSION);
    app.add_flag("--headless", options.headless, "Run without a window, at fixed 1/60 s steps");
    app.add_option("--level", options.level, "Start at level N (1 = the first level file); stored as reached")
        ->check(Positive());
    app.add_option("--seed", options.seed, "Seed of the game's random generator")->capture_default_str();
    app.add_option("--seconds", options.seconds,
                   "Quit after T seconds of game time (headless default: 3, none with --autopilot)")
        ->check(Positive());
    app.add_option("--matches", options.matches,
                   "Quit once M matches are decided (headless default with --autopilot: 1); with --report, matches a level")
        ->check(Positive());
    app.add_flag("--autopilot", options.autopilot, "The autopilot plays the player's side through the input");
    app.add_option("--transcript", options.transcript, "Write one JSON line per game event to FILE");
    app.add_option("--data-dir", options.dataDir, "Keep the stored progress in DIR");
    app.add_option("--levels-dir", options.levelsDir, "Play the level files of DIR instead of the shipped ones");
    app.add_option("--screenshot", options.screenshot, "Write a PNG of the window after the last frame and quit");
    app.add_option("--frames", options.frames, "Frames to play before quitting (in a window: fixed 1/60 s steps)")
        ->check(Positive());
    app.add_option("--size", options.size, "Window size in pixels, WIDTHxHEIGHT")->capture_default_str();
    app.add_option("--safe-area", options.safeArea,
                   "Insets in pixels from the left, top, right and bottom edges that stand in for a "
                   "phone's notch and system bars")
        ->capture_default_str();
    app.add_flag("--report", options.report,
                 "Headless, with the autopilot: play every level (or --level's) --matches times (default 10) "
                 "from fresh progress, seeds from --seed on, and print each level's balance");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        return Usage(error.what());
    }

    glm::ivec2 size;
    if (!ParseSize(options.size, size))
        return Usage("--size wants WIDTHxHEIGHT in pixels (say 540x960), not \"" + options.size + "\"");
    eng::ScreenInsets insets;
    if (!ParseInsets(options.safeArea, insets))
        return Usage("--safe-area wants four insets in pixels, LEFT,TOP,RIGHT,BOTTOM (say 0,140,0,100), not \"" +
                     options.safeArea + "\"");
    eng::Screen::SetSafeAreaInsets(insets);
    if (!options.dataDir.empty())
        eng::UserDirectories::SetDataDirectory(options.dataDir);
    std::vector<game::LevelFile> levels;
    try {
        levels = options.levelsDir.empty() ? game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder())
                                           : game::LevelLoader::LoadFolder(options.levelsDir);
    } catch (const game::LevelFileError& error) {
        std::fprintf(stderr, "stairclash: %s\n", error.what());
        return EXIT_USAGE;
    }
    if (options.level > static_cast<int>(levels.size()))
        return Usage("--level " + std::to_string(options.level) + ": there are " + std::to_string(levels.size()) +
                     " levels");
    if (options.report)
        return RunReport(options, std::move(levels));
    std::ofstream transcriptFile;
    if (!options.transcript.empty()) {
        transcriptFile.open(options.transcript, std::ios::binary | std::ios::trunc);
        if (!transcriptFile)
            return Usage("--transcript: cannot write \"" + options.transcript + "\"");
    }
    std::ostream* transcript = options.transcript.empty() ? nullptr : &transcriptFile;

    if (!options.headless) {
        if (backend::WindowedGame::DisplayAvailable())
            return RunWindowed(options, std::move(levels), transcript);
        eng::Log::Warning("No display: running headless");
    }
    return RunHeadless(options, std::move(levels), transcript);
}

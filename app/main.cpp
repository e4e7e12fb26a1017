// The stairclash program: plays the level loop from the start-up scene, in a window or
// headless, optionally with the autopilot on the player's side and a transcript of the run.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "backend/WindowedGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UserDirectories.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/OutputFile.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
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
// Bad arguments, bad level files and a data folder the stores cannot use stop the program
// before anything starts.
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

// Bounds of the numbers on the command line, as the usage gives them.
constexpr int MAX_LEVEL = 1000;     // far above any level folder; the folder's count is checked after
constexpr int MAX_SECONDS = 86400;  // a day of game time
constexpr int MAX_MATCHES = 100000;
constexpr int MAX_FRAMES = 5184000;  // a day of 1/60 s frames
constexpr int MIN_SIDE = 64;         // of the window, in pixels
constexpr int MAX_SIDE = 4096;

// `text` as a plain decimal: digits with at most one point between them. No sign, exponent, hex
// or infinity, so every accepted number is finite and means what it reads as.
std::optional<double> ReadDecimal(std::string_view text, bool whole) {
    const size_t point = text.find('.');
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.';
    });
    const bool onePoint =
        point == std::string_view::npos || (!whole && point > 0 && point + 1 < text.size() &&
                                            text.find('.', point + 1) == std::string_view::npos);
    if (!digits || !onePoint)
        return std::nullopt;
    // Not from_chars, which the web's standard library lacks for doubles; the program keeps the
    // C locale, so the point is a point. Past every double it reads as infinity, beyond any bound.
    return std::strtod(std::string(text).c_str(), nullptr);
}

// A check that the option's text is a whole number within [min, max].
CLI::Validator WholeNumber(long long min, long long max) {
    const std::string wanted =
        "wants a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const std::optional<double> value = ReadDecimal(text, true);
            if (value && *value >= static_cast<double>(min) && *value <= static_cast<double>(max))
                return {};
            return wanted + ", not \"" + text + "\"";
        },
        "WHOLE");
}

// A check that the option's text is a number above 0 and at most `max`.
CLI::Validator PositiveDecimal(int max) {
    const std::string wanted = "wants a number above 0 and at most " + std::to_string(max);
    return CLI::Validator(
        [wanted, max](std::string& text) -> std::string {
            const std::optional<double> value = ReadDecimal(text, false);
            if (value && *value > 0.0 && *value <= max)
                return {};
            return wanted + ", not \"" + text + "\"";
        },
        "NUMBER");
}

// "WIDTHxHEIGHT", each side a whole number of pixels within [MIN_SIDE, MAX_SIDE].
std::optional<glm::ivec2> ParseSize(std::string_view text) {
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const std::optional<double> width = ReadDecimal(text.substr(0, cross), true);
    const std::optional<double> height = ReadDecimal(text.substr(cross + 1), true);
    const auto fits = [](const std::optional<double>& side) {
        return side && *side >= MIN_SIDE && *side <= MAX_SIDE;
    };
    if (!fits(width) || !fits(height))
        return std::nullopt;
    return glm::ivec2(static_cast<int>(*width), static_cast<int>(*height));
}

// "LEFT,TOP,RIGHT,BOTTOM", each a whole number of pixels within [0, MAX_SIDE].
std::optional<eng::ScreenInsets> ParseInsets(std::string_view text) {
    int sides[4] = {};
    for (int i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos)
            return std::nullopt;
        const std::optional<double> side = ReadDecimal(text.substr(0, comma), true);
        if (!side || *side > MAX_SIDE)
            return std::nullopt;
        sides[i] = static_cast<int>(*side);
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return eng::ScreenInsets{.left = sides[0], .top = sides[1], .right = sides[2], .bottom = sides[3]};
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "stairclash: %s\n%s", problem.c_str(), USAGE);
    return EXIT_USAGE;
}

// Opens the file an output option names, if it names one; false after giving the usage with the
// reason it cannot be written.
bool OpenOutput(const char* option, const std::string& path, std::optional<eng::OutputFile>& file) {
    if (path.empty())
        return true;
    try {
        file.emplace(path);
        return true;
    } catch (const std::system_error& error) {
        Usage(std::string(option) + ": " + error.what());
        return false;
    }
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
            for (const game::MatchSummary& match :
                 runner.Play(level, options.seed + static_cast<unsigned>(i), {}))
                report.Add(level, match);
        }
    }
    std::printf("balance report: the autopilot on the player's side, %d matches a level, seeds %u-%u\n",
                seeds, options.seed, options.seed + static_cast<unsigned>(seeds) - 1);
    for (const std::string& line : report.Lines())
        std::printf("%s\n", line.c_str());
    return 0;
}

// Plays in a window; "--screenshot" and "--frames" make a run of fixed 1/60 s frames that ends on
// its own, so it can be compared with a headless one.
int RunWindowed(const Options& options, std::vector<game::LevelFile> levels, std::ostream* transcript) {
    // Static, as are the transcript and the session below: in the browser the frames that write
    // them are played after this returns.
    static std::optional<eng::OutputFile> screenshot;
    if (!OpenOutput("--screenshot", options.screenshot, screenshot))
        return EXIT_USAGE;
    backend::WindowedSettings window;
    window.sizePoints = *ParseSize(options.size);
    window.safeAreaInsets = *ParseInsets(options.safeArea);
    window.screenshot = screenshot ? &*screenshot : nullptr;
    window.frames = options.frames > 0 ? options.frames : (options.screenshot.empty() ? 0 : 1);
    window.fixedStep = window.frames > 0;
    const auto session = std::make_shared<game::PlaySession>(
        std::move(levels), game::PlaySession::Settings{.level = options.level,
                                                       .autopilot = options.autopilot,
                                                       .matches = options.matches.value_or(0),
                                                       .seconds = options.seconds.value_or(0.0),
                                                       .transcript = transcript});
    if (options.autopilot)
        window.makeInput = [session] { return session->MakeInput(); };
    window.onFrame = [session](const backend::FrameTiming&) { session->AfterFrame(); };
    window.onQuit = [session, transcript] {
        session->End();
        PrintSummary(*session);
        if (transcript)
            transcript->flush();
    };
    eng::Engine::Reset();
    eng::Random::InitState(options.seed);
    int status = 1;
    try {
        status = backend::WindowedGame::Run(window, [session] { session->Start(); });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stairclash: %s\n", error.what());
    }
#ifndef __EMSCRIPTEN__
    eng::Engine::Reset();
#endif
    return status;
}

int Run(int argc, char** argv) {
    CLI::App app{
        "stairclash: collect bricks of your colour, build a staircase, knock your rivals' columns away"};
    Options options;
    app.set_version_flag("--version", VERSION);
    app.add_flag("--headless", options.headless, "Run without a window, at fixed 1/60 s steps");
    app.add_option("--level", options.level,
                   "Start at level N (1 = the first level file, up to the number of level files); stored as "
                   "reached")
        ->check(WholeNumber(1, MAX_LEVEL));
    app.add_option("--seed", options.seed, "Seed of the game's random generator, 0 to 4294967295")
        ->check(WholeNumber(0, std::numeric_limits<unsigned>::max()))
        ->capture_default_str();
    app.add_option("--seconds", options.seconds,
                   "Quit after T seconds of game time, above 0 and at most " + std::to_string(MAX_SECONDS) +
                       " (headless default: 3, none with --autopilot)")
        ->check(PositiveDecimal(MAX_SECONDS));
    app.add_option("--matches", options.matches,
                   "Quit once M matches are decided, 1 to " + std::to_string(MAX_MATCHES) +
                       " (headless default with --autopilot: 1); with --report, matches a level")
        ->check(WholeNumber(1, MAX_MATCHES));
    app.add_flag("--autopilot", options.autopilot, "The autopilot plays the player's side through the input");
    app.add_option("--transcript", options.transcript,
                   "Write one JSON line per game event to FILE (- for the output)");
    app.add_option("--data-dir", options.dataDir, "Keep the stored progress in DIR");
    app.add_option("--levels-dir", options.levelsDir,
                   "Play the level files of DIR instead of the shipped ones");
    app.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the window after the last frame and quit");
    app.add_option("--frames", options.frames,
                   "Frames to play before quitting, 1 to " + std::to_string(MAX_FRAMES) +
                       " (in a window: fixed 1/60 s steps)")
        ->check(WholeNumber(1, MAX_FRAMES));
    app.add_option("--size", options.size,
                   "Window size in pixels, WIDTHxHEIGHT, each side " + std::to_string(MIN_SIDE) + " to " +
                       std::to_string(MAX_SIDE))
        ->capture_default_str();
    app.add_option("--safe-area", options.safeArea,
                   "Insets in pixels from the left, top, right and bottom edges that stand in for a "
                   "phone's notch and system bars, each 0 to " +
                       std::to_string(MAX_SIDE))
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

    if (!ParseSize(options.size))
        return Usage("--size wants WIDTHxHEIGHT in pixels, each side " + std::to_string(MIN_SIDE) + " to " +
                     std::to_string(MAX_SIDE) + " (say 540x960), not \"" + options.size + "\"");
    const std::optional<eng::ScreenInsets> insets = ParseInsets(options.safeArea);
    if (!insets)
        return Usage("--safe-area wants four insets in pixels, LEFT,TOP,RIGHT,BOTTOM, each 0 to " +
                     std::to_string(MAX_SIDE) + " (say 0,140,0,100), not \"" + options.safeArea + "\"");
    eng::Screen::SetSafeAreaInsets(*insets);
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
        return Usage("--level " + std::to_string(options.level) + ": there are " +
                     std::to_string(levels.size()) + " levels");
    if (options.report)
        return RunReport(options, std::move(levels));
    // Before anything plays: a run whose progress cannot be stored, or a second run on a folder
    // another one holds, would report success and keep nothing. Held for the run.
    try {
        eng::DataFolder::Hold(eng::UserDirectories::DataDirectory(), true);
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "stairclash: %s\n", error.what());
        return EXIT_USAGE;
    }
    for (const std::string& problem : {eng::SaveStore::Problem(), eng::PreferenceStore::Problem()}) {
        if (!problem.empty()) {
            std::fprintf(stderr, "stairclash: %s\n", problem.c_str());
            return EXIT_USAGE;
        }
    }
    static std::optional<eng::OutputFile> transcriptFile;
    std::ostream* transcript = nullptr;
    if (options.transcript == "-") {
        // Among the program's output, a line at a time (in a browser, the console's lines).
        transcript = &std::cout;
        std::cout << std::unitbuf;
    } else {
        if (!OpenOutput("--transcript", options.transcript, transcriptFile))
            return EXIT_USAGE;
        transcript = transcriptFile ? &transcriptFile->Stream() : nullptr;
    }

    int status = 0;
    if (!options.headless && backend::WindowedGame::DisplayAvailable()) {
        status = RunWindowed(options, std::move(levels), transcript);
#ifdef __EMSCRIPTEN__
        // The browser plays the run from here on; its end flushes the transcript.
        return status;
#endif
    } else {
        if (!options.headless)
            eng::Log::Warning("No display: running headless");
        status = RunHeadless(options, std::move(levels), transcript);
    }
    if (transcriptFile) {
        try {
            transcriptFile->Close();
        } catch (const std::system_error& error) {
            std::fprintf(stderr, "stairclash: the transcript is incomplete: %s\n", error.what());
            return EXIT_FAILURE;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A pipe's reader that goes away is then a failed write, which the outputs report, instead of
    // a signal that ends the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    // Whatever escapes the run ends it with one line instead of an abort and a core dump.
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stairclash: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "stairclash: stopped by an unknown error\n");
    }
    return EXIT_FAILURE;
}

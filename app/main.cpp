// The stairclash program: plays the level loop from the start-up scene, in a window or
// headless, optionally with the autopilot on the player's side and a transcript of the run.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/ProgramOptions.h"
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

using app::ProgramOptions;

constexpr const char* USAGE =
    "usage: stairclash [--headless] [--level N] [--seed S] [--seconds T] [--matches M] [--autopilot]\n"
    "                  [--transcript FILE] [--data-dir DIR] [--levels-dir DIR] [--report]\n"
    "                  [--workshop empty|full] [--tap F:X,Y]...\n"
    "                  [--screenshot FILE] [--frames N] [--size WxH] [--safe-area L,T,R,B] [--help]\n"
    "                  [--version]\n";
// Bad arguments, bad level files and a data folder the stores cannot use stop the program
// before anything starts.
constexpr int EXIT_USAGE = 2;
// Without the autopilot nothing presses the start panel: a headless run waits this long.
constexpr double HEADLESS_WAIT_SECONDS = 3.0;
// Seeds a level the balance report plays without --matches.
constexpr int REPORT_MATCHES = 10;

// Returns the exit code so that a caller can print the problem and leave main in one statement.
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

// Flushes at the end, so the summary is out before the caller tears the engine down.
void PrintSummary(const game::PlaySession& session) {
    for (const std::string& line : session.SummaryLines())
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int RunHeadless(const ProgramOptions& options, std::vector<game::LevelFile> levels,
                std::ostream* transcript) {
    game::PlaySession::Settings settings{
        .level = options.level,
        .autopilot = options.autopilot,
        .matches = options.matches.value_or(options.autopilot ? 1 : 0),
        .seconds = options.seconds.value_or(options.autopilot ? 0.0 : HEADLESS_WAIT_SECONDS),
        .transcript = transcript,
        .fullWorkshop = options.workshop == "full",
        .taps = options.Taps()};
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
int RunReport(const ProgramOptions& options, std::vector<game::LevelFile> levels) {
    const int seeds = options.matches.value_or(REPORT_MATCHES);
    game::MatchRunner runner(std::move(levels));
    runner.SetFullWorkshop(options.workshop == "full");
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
    std::printf(
        "balance report: the autopilot on the player's side, %d matches a level, seeds %u-%u, %s workshop\n",
        seeds, options.seed, options.seed + static_cast<unsigned>(seeds) - 1, options.workshop.c_str());
    for (const std::string& line : report.Lines())
        std::printf("%s\n", line.c_str());
    return 0;
}

// Plays in a window; "--screenshot" and "--frames" make a run of fixed 1/60 s frames that ends on
// its own, so it can be compared with a headless one.
int RunWindowed(const ProgramOptions& options, std::vector<game::LevelFile> levels,
                std::ostream* transcript) {
    // Static, as are the transcript and the session below: in the browser the frames that write
    // them are played after this returns.
    static std::optional<eng::OutputFile> screenshot;
    if (!OpenOutput("--screenshot", options.screenshot, screenshot))
        return EXIT_USAGE;
    backend::WindowedSettings window;
    window.sizePoints = *ProgramOptions::ParseSize(options.size);
    window.safeAreaInsets = *ProgramOptions::ParseInsets(options.safeArea);
    window.screenshot = screenshot ? &*screenshot : nullptr;
    window.frames = options.frames > 0 ? options.frames : (options.screenshot.empty() ? 0 : 1);
    window.fixedStep = window.frames > 0;
    const auto session = std::make_shared<game::PlaySession>(
        std::move(levels), game::PlaySession::Settings{.level = options.level,
                                                       .autopilot = options.autopilot,
                                                       .matches = options.matches.value_or(0),
                                                       .seconds = options.seconds.value_or(0.0),
                                                       .transcript = transcript,
                                                       .fullWorkshop = options.workshop == "full",
                                                       .taps = options.Taps()});
    if (options.autopilot || !options.taps.empty())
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
    ProgramOptions options;
    options.AddTo(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        return Usage(error.what());
    }

    if (!ProgramOptions::ParseSize(options.size))
        return Usage("--size wants WIDTHxHEIGHT in pixels, each side " +
                     std::to_string(ProgramOptions::MIN_SIDE) + " to " +
                     std::to_string(ProgramOptions::MAX_SIDE) + " (say 540x960), not \"" + options.size +
                     "\"");
    const std::optional<eng::ScreenInsets> insets = ProgramOptions::ParseInsets(options.safeArea);
    if (!insets)
        return Usage("--safe-area wants four insets in pixels, LEFT,TOP,RIGHT,BOTTOM, each 0 to " +
                     std::to_string(ProgramOptions::MAX_SIDE) + " (say 0,140,0,100), not \"" +
                     options.safeArea + "\"");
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

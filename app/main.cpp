// The stairclash program: plays from the start-up scene, in a window or headless.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "backend/WindowedGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelFileError.h"
#include "game/levels/LevelLoader.h"

namespace {

struct Options {
    bool headless = false;
    unsigned seed = 1;
    double seconds = 3.0;
    std::string screenshot;
    int frames = 0;
    std::string size = "540x960";
};

constexpr double HEADLESS_STEP_SECONDS = 1.0 / 60.0;
// A level file with a fault stops the program before anything starts.
constexpr int EXIT_BAD_LEVEL = 2;

int RunHeadless(const Options& options, std::vector<game::LevelFile> levels) {
    eng::Engine::Reset();
    eng::Random::InitState(options.seed);
    eng::SceneManager::SetBuildList(game::LevelBuilder::BuildList(std::move(levels)));
    eng::SceneManager::LoadSceneImmediate(0);
    eng::Engine::RunSeconds(options.seconds, HEADLESS_STEP_SECONDS);
    std::printf(
        "stairclash: ran the start-up scene headless for %.2f s of game time (%lld frames at 60 Hz, seed "
        "%u); "
        "scene \"%s\" holds %zu objects\n",
        eng::Time::UnscaledSeconds(), static_cast<long long>(eng::Time::FrameCount()), options.seed,
        eng::SceneManager::ActiveScene().Name().c_str(), eng::SceneManager::ActiveScene().ObjectCount());
    eng::Engine::SendApplicationQuit();
    eng::Engine::Reset();
    return 0;
}

// Plays in a window; "--screenshot" and "--frames" make a run of fixed 1/60 s frames that ends on
// its own, so it can be compared with a headless one.
int RunWindowed(const Options& options, std::vector<game::LevelFile> levels) {
    backend::WindowedSettings settings;
    if (std::sscanf(options.size.c_str(), "%dx%d", &settings.sizePoints.x, &settings.sizePoints.y) != 2 ||
        settings.sizePoints.x <= 0 || settings.sizePoints.y <= 0) {
        std::fprintf(stderr, "stairclash: --size wants WIDTHxHEIGHT in pixels (say 540x960), not \"%s\"\n",
                     options.size.c_str());
        return 2;
    }
    settings.screenshot = options.screenshot;
    settings.frames = options.frames > 0 ? options.frames : (options.screenshot.empty() ? 0 : 1);
    settings.fixedStep = settings.frames > 0;
    eng::Engine::Reset();
    eng::Random::InitState(options.seed);
    int status = 1;
    try {
        status = backend::WindowedGame::Run(settings, [&levels] {
            eng::SceneManager::SetBuildList(game::LevelBuilder::BuildList(std::move(levels)));
            eng::SceneManager::LoadSceneImmediate(0);
        });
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
    app.add_flag("--headless", options.headless, "Run without a window, at fixed 1/60 s steps");
    app.add_option("--seed", options.seed, "Seed of the game's random generator")->capture_default_str();
    app.add_option("--seconds", options.seconds, "Seconds of game time to run headless")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the window after the last frame and quit");
    app.add_option("--frames", options.frames, "Frames to play in the window before quitting")
        ->check(CLI::PositiveNumber);
    app.add_option("--size", options.size, "Window size in pixels, WIDTHxHEIGHT")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    std::vector<game::LevelFile> levels;
    try {
        levels = game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder());
    } catch (const game::LevelFileError& error) {
        std::fprintf(stderr, "stairclash: %s\n", error.what());
        return EXIT_BAD_LEVEL;
    }
    if (!options.headless) {
        if (backend::WindowedGame::DisplayAvailable())
            return RunWindowed(options, std::move(levels));
        eng::Log::Warning("No display: running headless");
    }
    return RunHeadless(options, std::move(levels));
}

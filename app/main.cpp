// The stairclash program: plays from the start-up scene, in a window or headless.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

struct Options {
    bool headless = false;
    unsigned seed = 1;
    double seconds = 3.0;
};

constexpr double HEADLESS_STEP_SECONDS = 1.0 / 60.0;

int RunHeadless(const Options& options) {
    eng::Engine::Reset();
    eng::Random::InitState(options.seed);
    eng::SceneManager::SetBuildList({{"Startup", [](eng::Scene&) {}}});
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
    CLI11_PARSE(app, argc, argv);

    if (!options.headless) {
        eng::Log::Warning("The window is not built yet: running headless");
    }
    return RunHeadless(options);
}

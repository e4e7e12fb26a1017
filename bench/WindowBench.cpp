// Windowed frames of the preview arena at 540x960: the frame time (driver's rasterising
// included: each frame waits for the driver to finish), and our own CPU side of it (the engine's
// step, and of that the issuing of draw calls). Prints a frame-time histogram with the median and
// the 99th percentile. Needs a display: bench/window-bench runs it under a virtual X server on
// Mesa's software renderer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backend/WindowedGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/levels/ArenaPreview.h"

namespace {

constexpr int FRAMES = 900;
constexpr double BUDGET_MILLISECONDS = 1000.0 / 60.0;

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

void Report(const char* what, const std::vector<double>& milliseconds) {
    std::printf("%-34s median %6.2f ms   p99 %6.2f ms   max %6.2f ms\n", what, Percentile(milliseconds, 0.5),
                Percentile(milliseconds, 0.99), Percentile(milliseconds, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : FRAMES;
    if (!backend::WindowedGame::DisplayAvailable()) {
        std::fprintf(stderr, "WindowBench: no display; run bench/window-bench, which starts a virtual one\n");
        return 1;
    }
    std::vector<double> frame, engine, draw;
    backend::WindowedSettings settings;
    settings.frames = frames;
    settings.fixedStep = true;
    settings.finishEachFrame = true;
    settings.onFrame = [&](const backend::FrameTiming& timing) {
        frame.push_back(timing.frameSeconds * 1000.0);
        engine.push_back((timing.engineSeconds - timing.drawSeconds) * 1000.0);
        draw.push_back(timing.drawSeconds * 1000.0);
    };
    eng::Engine::Reset();
    eng::Random::InitState(1);
    backend::WindowedGame::Run(settings, [] {
        eng::SceneManager::SetBuildList(game::ArenaPreview::BuildList());
        eng::SceneManager::LoadSceneImmediate(0);
    });
    eng::Engine::Reset();
    if (frame.empty())
        return 1;

    std::printf("%zu windowed frames of the preview arena at 540x960\n\n", frame.size());
    Report("whole frame (driver included)", frame);
    Report("engine step, our CPU side", engine);
    Report("draw calls issued, our CPU side", draw);
    const double withinBudget =
        static_cast<double>(std::count_if(frame.begin(), frame.end(), [](double ms) { return ms <= BUDGET_MILLISECONDS; }));
    std::printf("frames within 1/60 s: %.1f%%\n\nframe time histogram\n", 100.0 * withinBudget / frame.size());
    constexpr double BUCKET = 2.0;
    constexpr int BUCKETS = 16;
    std::vector<int> counts(BUCKETS + 1, 0);
    for (const double ms : frame)
        ++counts[std::min(BUCKETS, static_cast<int>(ms / BUCKET))];
    for (int i = 0; i <= BUCKETS; ++i) {
        if (counts[static_cast<size_t>(i)] == 0)
            continue;
        const std::string label = i < BUCKETS ? std::to_string(static_cast<int>(i * BUCKET)) + "-" +
                                                    std::to_string(static_cast<int>((i + 1) * BUCKET)) + " ms"
                                              : ">= " + std::to_string(static_cast<int>(BUCKETS * BUCKET)) + " ms";
        const int bar = std::max(1, counts[static_cast<size_t>(i)] * 60 / static_cast<int>(frame.size()));
        std::printf("%12s %5d %s\n", label.c_str(), counts[static_cast<size_t>(i)], std::string(static_cast<size_t>(bar), '#').c_str());
    }
    return 0;
}

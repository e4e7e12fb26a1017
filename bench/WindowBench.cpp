// Windowed frames of a match at 540x960: the first level file, started by a scripted tap, the
// player steered by a scripted thumb in wide turns while the rivals play. Measures the frame
// time (the driver's rasterising included: each frame waits for the driver to finish) and our own
// CPU side of it (the engine's step, and of that the issuing of draw calls, with the heap
// allocations our drawing makes), and prints a frame-time histogram with the median and the 99th
// percentile. Needs a display:
// bench/window-bench runs it under a virtual X server on Mesa's software renderer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "backend/WindowedGame.h"
#include "bench/HeapCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelFileError.h"
#include "game/levels/LevelLoader.h"

namespace {

constexpr int FRAMES = 900;
constexpr glm::vec2 SCREEN_CENTRE{270.0f, 480.0f};
constexpr float THUMB_REACH = 110.0f;  // pixels from where the thumb went down
constexpr int TURN_FRAMES = 150;

// A tap that starts the match, then a thumb held down and swept round in wide turns.
std::unique_ptr<eng::IInputSource> MatchThumb(int frames) {
    using At = eng::ScriptedInput::At;
    auto input = std::make_unique<eng::ScriptedInput>();
    input->MousePress(At::Frame(10), SCREEN_CENTRE).MouseRelease(At::Frame(12));
    const glm::vec2 thumb{270.0f, 300.0f};
    input->MousePress(At::Frame(30), thumb);
    const glm::vec2 directions[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    int at = 31;
    for (int turn = 0; at + TURN_FRAMES < frames; ++turn, at += TURN_FRAMES)
        input->MouseDrag(At::Frame(at), At::Frame(at + TURN_FRAMES - 1),
                         thumb + directions[turn % 4] * THUMB_REACH);
    return input;
}
// Counts the heap allocations of the frame's drawing: added before the window's own draw system,
// it opens the count just before the draw, and its closing twin ends it after.
class DrawAllocationsOpen : public eng::EngineSystem {
public:
    eng::SystemOrder Order() const override { return eng::SystemOrder::Draw; }
    void OnAfterLateUpdate() override { start = bench::HeapCounter::Allocations(); }
    long long start = 0;
};

class DrawAllocationsClose : public eng::EngineSystem {
public:
    eng::SystemOrder Order() const override { return eng::SystemOrder::Last; }
    void OnAfterLateUpdate() override {
        counts.push_back(bench::HeapCounter::Allocations() -
                         eng::Engine::System<DrawAllocationsOpen>().start);
    }
    std::vector<long long> counts;  // reserved ahead, so that the count allocates nothing itself
};

constexpr double BUDGET_MILLISECONDS = 1000.0 / 60.0;
constexpr size_t SLOWEST_SHOWN = 8;
constexpr size_t SETTLING_FRAMES = 60;

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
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
    settings.makeInput = [frames] { return MatchThumb(frames); };
    settings.onFrame = [&](const backend::FrameTiming& timing) {
        frame.push_back(timing.frameSeconds * 1000.0);
        engine.push_back((timing.engineSeconds - timing.drawSeconds) * 1000.0);
        draw.push_back(timing.drawSeconds * 1000.0);
    };
    eng::Engine::Reset();
    eng::Random::InitState(1);
    eng::Engine::System<DrawAllocationsOpen>();
    eng::Engine::System<DrawAllocationsClose>().counts.reserve(static_cast<size_t>(frames) + 1);
    std::vector<game::LevelFile> levels;
    try {
        levels = game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder());
    } catch (const game::LevelFileError& error) {
        std::fprintf(stderr, "WindowBench: %s\n", error.what());
        return 1;
    }
    backend::WindowedGame::Run(settings, [&levels] {
        eng::SceneManager::SetBuildList(game::LevelBuilder::BuildList(std::move(levels)));
        eng::SceneManager::LoadSceneImmediate(0);
    });
    // The first frames bake what the screens first show; the steady frames are what counts.
    const std::vector<long long> allocations = eng::Engine::System<DrawAllocationsClose>().counts;
    eng::Engine::Reset();
    if (frame.empty())
        return 1;

    std::printf("%zu windowed frames of a match on the first level at 540x960\n\n", frame.size());
    Report("whole frame (driver included)", frame);
    Report("engine step, our CPU side", engine);
    Report("draw calls issued, our CPU side", draw);
    const double withinBudget = static_cast<double>(
        std::count_if(frame.begin(), frame.end(), [](double ms) { return ms <= BUDGET_MILLISECONDS; }));
    std::printf("frames within 1/60 s: %.1f%%\n", 100.0 * withinBudget / frame.size());
    if (allocations.size() > SETTLING_FRAMES) {
        const auto steady = allocations.begin() + SETTLING_FRAMES;
        const long long total = std::accumulate(steady, allocations.end(), 0LL);
        const auto allocating = std::count_if(steady, allocations.end(), [](long long n) { return n > 0; });
        std::printf("drawing's heap allocations after frame %zu: %.2f a frame, %lld at most, in %td frames\n",
                    SETTLING_FRAMES,
                    static_cast<double>(total) / static_cast<double>(allocations.end() - steady),
                    *std::max_element(steady, allocations.end()), allocating);
        // The driver is counted too: a new pipeline state compiles its shaders on the spot.
        std::printf("frames that allocate, the driver's share included:");
        for (size_t i = SETTLING_FRAMES; i < allocations.size(); ++i) {
            if (allocations[i] > 0)
                std::printf(" #%zu (%lld)", i + 1, allocations[i]);
        }
        std::printf("\n");
    }
    // Where the slowest frames fall tells a steady cost (a panel, a bake) from the machine's load.
    std::vector<size_t> slowest(frame.size());
    for (size_t i = 0; i < slowest.size(); ++i)
        slowest[i] = i;
    const size_t shown = std::min<size_t>(SLOWEST_SHOWN, slowest.size());
    std::partial_sort(slowest.begin(), slowest.begin() + static_cast<std::ptrdiff_t>(shown), slowest.end(),
                      [&frame](size_t a, size_t b) { return frame[a] > frame[b]; });
    std::printf("slowest frames:");
    for (size_t i = 0; i < shown; ++i)
        std::printf(" #%zu %.1f ms (engine %.1f, draw %.1f)", slowest[i] + 2, frame[slowest[i]],
                    engine[slowest[i]], draw[slowest[i]]);
    std::printf("\n\nframe time histogram\n");
    constexpr double BUCKET = 2.0;
    constexpr int BUCKETS = 16;
    std::vector<int> counts(BUCKETS + 1, 0);
    for (const double ms : frame)
        ++counts[std::min(BUCKETS, static_cast<int>(ms / BUCKET))];
    for (int i = 0; i <= BUCKETS; ++i) {
        if (counts[static_cast<size_t>(i)] == 0)
            continue;
        const std::string label = i < BUCKETS
                                      ? std::to_string(static_cast<int>(i * BUCKET)) + "-" +
                                            std::to_string(static_cast<int>((i + 1) * BUCKET)) + " ms"
                                      : ">= " + std::to_string(static_cast<int>(BUCKETS * BUCKET)) + " ms";
        const int bar = std::max(1, counts[static_cast<size_t>(i)] * 60 / static_cast<int>(frame.size()));
        std::printf("%12s %5d %s\n", label.c_str(), counts[static_cast<size_t>(i)],
                    std::string(static_cast<size_t>(bar), '#').c_str());
    }
    return 0;
}

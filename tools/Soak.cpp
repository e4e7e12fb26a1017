// The player scripts/soak runs: `stairclash_soak FIRST COUNT [MATCHES]` plays runs FIRST to
// FIRST + COUNT - 1 of the soak's sequence, run i from shipped level i % L + 1 with seed
// i / L + 1 (L levels), so any range replays on its own. A run plays MATCHES matches (default 1)
// through the level loop, next after a win and retry after a loss. After every frame it checks
// the invariants of the level scene in play; every match must end in an outcome, and nothing
// may be logged as an error but each level scene's camera manager line (once a scene). It
// prints a line a run,
// "run I: level N seed S, M matches, F frames, B broken, E errors: <summaries>", with the first
// few broken rules and errors beneath it, then a line of totals, and exits 1 when anything broke.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelUi.h"
#include "game/play/MatchRunner.h"
#include "harness/MatchInvariants.h"

namespace {

// Enough to show what broke; one rule broken every frame would bury the rest.
constexpr int SHOWN_PER_RUN = 5;

struct Played {
    long matches = 0;
    long frames = 0;
    long broken = 0;
    long errors = 0;
};

// The invariants of one level scene, and which scene that is.
struct Watched {
    game::MatchInvariants invariants;
    eng::Ref<eng::SceneObject> player;
};

Played PlayRun(game::MatchRunner& runner, long index, int matches) {
    const int level = static_cast<int>(index % runner.LevelCount()) + 1;
    const auto seed = static_cast<unsigned>(index / runner.LevelCount() + 1);
    Played played;
    int shown = 0;
    auto show = [&shown](const std::string& line) {
        if (shown++ < SHOWN_PER_RUN)
            std::printf("  %s\n", line.c_str());
    };
    // A watcher a level scene, all kept to the run's end: the scenes' events point at them.
    std::vector<std::unique_ptr<Watched>> scenes;
    game::MatchRunner::Watchers watchers;
    watchers.onLevelBuilt = [&scenes](const game::LevelScene& scene) {
        auto& watched = *scenes.emplace_back(std::make_unique<Watched>());
        for (const game::ArenaKit::Character& character : scene.rivals)
            watched.invariants.Watch(character.brickManager, character.root);
        watched.invariants.Watch(scene.player.brickManager, scene.player.root);
        watched.invariants.WatchLeaderBoard(scene.ui.leaderBoardManager);
        watched.invariants.WatchOutcome(scene.ui.winLoseManager, scene.ui.winPanel, scene.ui.losePanel);
        watched.player = scene.player.root;
    };
    watchers.afterFrame = [&] {
        ++played.frames;
        // Between level scenes (the frame a scene goes, or a loading scene) there is no match.
        if (scenes.empty() || !scenes.back()->player ||
            &scenes.back()->player->GetScene() != &eng::SceneManager::ActiveScene())
            return;
        const std::string frame = "frame " + std::to_string(eng::Time::FrameCount()) + ": ";
        try {
            for (const std::string& line : scenes.back()->invariants.Check()) {
                ++played.broken;
                show(frame + line);
            }
        } catch (const std::exception& error) {
            // A rule that cannot even be read (a watched object gone) is broken too.
            ++played.broken;
            show(frame + "the check failed: " + error.what());
        }
    };
    eng::Log::ClearCaptured();
    const std::vector<game::MatchSummary> summaries = runner.Play(level, seed, watchers, matches);
    played.matches = static_cast<long>(summaries.size());
    std::string told;
    for (const game::MatchSummary& match : summaries) {
        told += (told.empty() ? "" : " / ") + match.Line();
        if (!match.decided) {
            ++played.broken;
            show("no outcome: " + match.Line());
        }
    }
    if (played.matches != matches) {
        ++played.broken;
        show(std::to_string(played.matches) + " matches of " + std::to_string(matches) + " began");
    }
    for (const std::unique_ptr<Watched>& watched : scenes) {
        if (watched->invariants.Decisions() > 1) {
            ++played.broken;
            show("a level scene's match was decided " + std::to_string(watched->invariants.Decisions()) +
                 " times");
        }
    }
    size_t cameraManagerLines = scenes.size();
    for (const eng::LogEntry& entry : eng::Log::Captured()) {
        if (entry.level != eng::LogLevel::Error)
            continue;
        if (cameraManagerLines > 0 && entry.message == game::LevelBuilder::CAMERA_MANAGER_ERROR) {
            --cameraManagerLines;
            continue;
        }
        ++played.errors;
        show("error: " + entry.message);
    }
    std::printf("run %ld: level %d seed %u, %ld matches, %ld frames, %ld broken, %ld errors: %s\n", index,
                level, seed, played.matches, played.frames, played.broken, played.errors, told.c_str());
    std::fflush(stdout);
    return played;
}

long Number(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' ? value : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const long first = argc >= 3 && argc <= 4 ? Number(argv[1]) : -1;
    const long count = argc >= 3 && argc <= 4 ? Number(argv[2]) : -1;
    const long matches = argc == 4 ? Number(argv[3]) : 1;
    if (first < 0 || count < 0 || matches < 1) {
        std::fprintf(stderr, "usage: stairclash_soak FIRST COUNT [MATCHES]\n");
        return 2;
    }
    eng::Log::SetEcho(false);
    eng::Log::StartCapture();
    game::MatchRunner runner(game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()));
    Played total;
    for (long index = first; index < first + count; ++index) {
        const Played played = PlayRun(runner, index, static_cast<int>(matches));
        total.matches += played.matches;
        total.frames += played.frames;
        total.broken += played.broken;
        total.errors += played.errors;
    }
    std::printf("soak: %ld runs, %ld matches, %ld frames, %ld broken, %ld errors\n", count, total.matches,
                total.frames, total.broken, total.errors);
    return total.broken + total.errors == 0 ? 0 : 1;
}

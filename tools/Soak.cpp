// The player scripts/soak runs: `stairclash_soak FIRST COUNT` plays matches FIRST to
// FIRST + COUNT - 1 of the soak's sequence, match i on shipped level i % L + 1 with seed
// i / L + 1 (L levels), so any range replays on its own. After every frame it checks the match's
// invariants; every match must end in an outcome and log no error. It prints a line a match,
// "match I: level N seed S, F frames, B broken, E errors: <summary>", with the first few broken
// rules and errors beneath it, then "soak: M matches, F frames, B broken, E errors", and exits 1
// when anything broke.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelUi.h"
#include "game/play/MatchInvariants.h"
#include "game/play/MatchRunner.h"

namespace {

// Enough to show what broke; one rule broken every frame would bury the rest.
constexpr int SHOWN_PER_MATCH = 5;

struct Played {
    long frames = 0;
    long broken = 0;
    long errors = 0;
};

Played PlayOne(game::MatchRunner& runner, long index) {
    const int level = static_cast<int>(index % runner.LevelCount()) + 1;
    const auto seed = static_cast<unsigned>(index / runner.LevelCount() + 1);
    Played played;
    int shown = 0;
    auto show = [&shown](const std::string& line) {
        if (shown++ < SHOWN_PER_MATCH)
            std::printf("  %s\n", line.c_str());
    };
    // Outlives the scenes, whose events point at it.
    auto invariants = std::make_unique<game::MatchInvariants>();
    game::MatchRunner::Watchers watchers;
    watchers.onLevelBuilt = [&invariants](const game::LevelScene& scene) {
        for (const game::ArenaKit::Character& character : scene.rivals)
            invariants->Watch(character.brickManager, character.root);
        invariants->Watch(scene.player.brickManager, scene.player.root);
        invariants->WatchLeaderBoard(scene.ui.leaderBoardManager);
        invariants->WatchOutcome(scene.ui.winLoseManager, scene.ui.winPanel, scene.ui.losePanel);
    };
    watchers.afterFrame = [&] {
        ++played.frames;
        const std::string frame = "frame " + std::to_string(eng::Time::FrameCount()) + ": ";
        try {
            for (const std::string& line : invariants->Check()) {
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
    const game::MatchSummary match = runner.Play(level, seed, watchers);
    if (!match.decided) {
        ++played.broken;
        show("no outcome");
    }
    for (const eng::LogEntry& entry : eng::Log::Captured()) {
        if (entry.level == eng::LogLevel::Error) {
            ++played.errors;
            show("error: " + entry.message);
        }
    }
    std::printf("match %ld: level %d seed %u, %ld frames, %ld broken, %ld errors: %s\n", index, level, seed,
                played.frames, played.broken, played.errors, match.Line().c_str());
    std::fflush(stdout);
    return played;
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const long first = argc == 3 ? std::strtol(argv[1], &end, 10) : -1;
    const long count = argc == 3 && *end == '\0' ? std::strtol(argv[2], &end, 10) : -1;
    if (first < 0 || count < 0 || *end != '\0') {
        std::fprintf(stderr, "usage: stairclash_soak FIRST COUNT\n");
        return 2;
    }
    eng::Log::SetEcho(false);
    eng::Log::StartCapture();
    game::MatchRunner runner(game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()));
    Played total;
    for (long index = first; index < first + count; ++index) {
        const Played played = PlayOne(runner, index);
        total.frames += played.frames;
        total.broken += played.broken;
        total.errors += played.errors;
    }
    std::printf("soak: %ld matches, %ld frames, %ld broken, %ld errors\n", count, total.frames, total.broken,
                total.errors);
    return total.broken + total.errors == 0 ? 0 : 1;
}

#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "game/levels/LevelFile.h"
#include "game/levels/LevelScene.h"
#include "game/play/MatchSummary.h"

namespace game {

// Plays single matches headless with the autopilot on the player's side, each from a clean
// start: empty stores in a scratch folder of its own, a reset engine and the given seed, so a
// match depends on its level and seed alone and leaves the user's progress untouched. For the
// soak, the balance report and anything else that plays many matches in one process.
class MatchRunner {
public:
    // A match still undecided after this much game time is stuck: no level is that long.
    static constexpr double LIMIT_SECONDS = 300.0;

    struct Watchers {
        std::function<void(const LevelScene&)> onLevelBuilt;  // before the level's first frame
        std::function<void()> afterFrame;
        std::ostream* transcript = nullptr;  // the match's transcript lines; may be null
    };

    // `levels` in build order; must not be empty. Points the data and state directories at a
    // new scratch folder for as long as the runner lives, and back where they were after.
    explicit MatchRunner(std::vector<LevelFile> levels);
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    int LevelCount() const { return static_cast<int>(_levels.size()); }
    // With a full workshop every match starts with each upgrade at its maximum, as a player who
    // has bought everything plays (the fresh progress is otherwise the same).
    void SetFullWorkshop(bool full) { _fullWorkshop = full; }
    // Plays `matches` matches from level `level` (1 = the first file) with `seed`, through the
    // level loop (next after a win, retry after a loss), each to its outcome or the limit; a
    // match the limit cut short is marked undecided. A summary a match begun.
    std::vector<MatchSummary> Play(int level, unsigned seed, const Watchers& watchers, int matches = 1);

private:
    void CloseStores() const;

    std::vector<LevelFile> _levels;
    std::filesystem::path _scratch;
    std::filesystem::path _dataDirectory;  // where the directories pointed before
    std::filesystem::path _stateDirectory;
    bool _fullWorkshop = false;
};

}  // namespace game

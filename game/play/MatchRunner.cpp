#include "game/play/MatchRunner.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/UserDirectories.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "game/play/PlaySession.h"

namespace game {

MatchRunner::MatchRunner(std::vector<LevelFile> levels) : _levels(std::move(levels)) {
    if (_levels.empty())
        throw std::invalid_argument("a run needs at least one level");
    std::string pattern = (std::filesystem::temp_directory_path() / "stairclash-matches-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder in " +
                                 std::filesystem::temp_directory_path().string());
    _scratch = pattern;
    _dataDirectory = eng::UserDirectories::DataDirectory();
    _stateDirectory = eng::UserDirectories::StateDirectory();
    CloseStores();
    eng::UserDirectories::SetDataDirectory(_scratch / "data");
    eng::UserDirectories::SetStateDirectory(_scratch / "state");
}

MatchRunner::~MatchRunner() {
    CloseStores();
    eng::UserDirectories::SetDataDirectory(_dataDirectory);
    eng::UserDirectories::SetStateDirectory(_stateDirectory);
    // Takes the error instead of letting a failed removal throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_scratch, ignored);
}

void MatchRunner::CloseStores() const {
    eng::SaveStore::Close();
    eng::PreferenceStore::Close();
}

std::vector<MatchSummary> MatchRunner::Play(int level, unsigned seed, const Watchers& watchers, int matches) {
    CloseStores();
    std::filesystem::remove_all(_scratch / "data");
    std::filesystem::remove_all(_scratch / "state");
    eng::Engine::Reset();
    eng::Random::InitState(seed);
    std::vector<MatchSummary> played;
    {
        PlaySession session(_levels, {.level = level,
                                      .autopilot = true,
                                      .matches = matches,
                                      .seconds = LIMIT_SECONDS * matches,
                                      .transcript = watchers.transcript,
                                      .fullWorkshop = _fullWorkshop});
        session.WatchLevels(watchers.onLevelBuilt);
        session.RunHeadless(watchers.afterFrame);
        played = session.GetTranscript().Matches();
        eng::Engine::SendApplicationQuit();
    }
    eng::Engine::Reset();
    return played;
}

}  // namespace game

#include "game/flow/LevelManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SaveStore.h"
#include "game/flow/UiManager.h"
#include "game/foundation/Defs.h"
#include "game/foundation/GlobalReferences.h"

namespace game {

void LevelManager::Save() {
    // One write for the pair, so that a kill cannot leave the level and its number out of step.
    eng::SaveStore::SetInts(
        {{Defs::SAVE_KEY_LEVEL, _levelNumIndex}, {Defs::SAVE_KEY_FAKE_LEVEL, _fakeLevelNum}});
}

void LevelManager::Load() {
    _levelNumIndex =
        PlayableLevelIndex(eng::SaveStore::GetInt(Defs::SAVE_KEY_LEVEL, FIRST_LEVEL_BUILD_INDEX));
    // The current member value serves as the default, so a fresh save shows level 1.
    _fakeLevelNum = eng::SaveStore::GetInt(Defs::SAVE_KEY_FAKE_LEVEL, _fakeLevelNum);
}

void LevelManager::NextLevel() {
    ++_fakeLevelNum;
    ++_levelNumIndex;
    // An equality test is enough because Load leaves the index within the build and it grows by
    // one at a time. With 5 scenes, index 4 becomes 5 and wraps to 2.
    if (_levelNumIndex == eng::SceneManager::SceneCount())
        _levelNumIndex = FIRST_LEVEL_BUILD_INDEX;
    // Saved before the scene change, because the next scene's level manager and progress bar read
    // these values from the store.
    Save();
    eng::SceneManager::LoadScene(_levelNumIndex);
}

void LevelManager::RetryLevel() {
    eng::SceneManager::LoadScene(eng::SceneManager::ActiveSceneBuildIndex());
}

int LevelManager::PlayableLevelIndex(int levelIndex) {
    const int lastLevel = eng::SceneManager::SceneCount() - 1;
    if (levelIndex >= FIRST_LEVEL_BUILD_INDEX && levelIndex <= lastLevel)
        return levelIndex;
    eng::Log::Warning("Stored level " + std::to_string(levelIndex) +
                      " is not a level scene of this build (levels " +
                      std::to_string(FIRST_LEVEL_BUILD_INDEX) + " to " + std::to_string(lastLevel) +
                      "): playing level " + std::to_string(FIRST_LEVEL_BUILD_INDEX));
    return FIRST_LEVEL_BUILD_INDEX;
}

void LevelManager::OnCreate() {
    Load();
}

void LevelManager::OnStart() {
    _uiManager = GlobalReferences::Instance().uiManager;
}

void LevelManager::OnApplicationPause(bool /*paused*/) {
    Save();
}

void LevelManager::OnApplicationFocus(bool /*focused*/) {
    Save();
}

void LevelManager::OnApplicationQuit() {
    Save();
}

}  // namespace game

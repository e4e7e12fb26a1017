/*
 * Runs once per scene start: the routine started by OnStart waits, then LoadScene turns the stored
 * progress into a scene index and loads it.
 */
#include "game/flow/SceneLoader.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/storage/SaveStore.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/DebugHelper.h"
#include "game/foundation/Defs.h"

namespace game {

void SceneLoader::OnStart() {
    StartRoutine(LoadAfterDelay());
}

eng::Routine SceneLoader::LoadAfterDelay() {
    co_await eng::WaitSeconds{_startWithDelay ? _delayDuration : 0.0f};
    LoadScene();
}

void SceneLoader::LoadScene() {
    // Only this number passes through PlayableLevelIndex, because it picks the scene; the fake one
    // is read as stored and goes nowhere but the log.
    _levelNum = LevelManager::PlayableLevelIndex(
        eng::SaveStore::GetInt(Defs::SAVE_KEY_LEVEL, LevelManager::FIRST_LEVEL_BUILD_INDEX));
    _fakeLevelNum = eng::SaveStore::GetInt(Defs::SAVE_KEY_FAKE_LEVEL, 1);
    eng::SceneManager::LoadScene(_levelNum);
    DebugHelper::LogRed("LEVEL NUM : " + std::to_string(_levelNum));
    DebugHelper::LogRed("FAKE LEVEL NUM : " + std::to_string(_fakeLevelNum));
}

}  // namespace game

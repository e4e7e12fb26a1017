/*
 * On a click, runs the base button's handling and then loads the stored level, or the first one if
 * none is stored.
 */
#include "game/workshop/WorkshopBackButton.h"

#include "engine/core/SceneManager.h"
#include "engine/storage/SaveStore.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/Defs.h"

namespace game {

void WorkshopBackButton::OnClick() {
    UiButton::OnClick();
    eng::SceneManager::LoadScene(LevelManager::PlayableLevelIndex(
        eng::SaveStore::GetInt(Defs::SAVE_KEY_LEVEL, LevelManager::FIRST_LEVEL_BUILD_INDEX)));
}

}  // namespace game

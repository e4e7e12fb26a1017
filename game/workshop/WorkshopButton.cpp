/*
 * A click runs the base button's handling, then loads the workshop scene.
 */
#include "game/workshop/WorkshopButton.h"

#include "engine/core/SceneManager.h"

namespace game {

void WorkshopButton::OnClick() {
    UiButton::OnClick();
    eng::SceneManager::LoadScene(WORKSHOP_BUILD_INDEX);
}

}  // namespace game

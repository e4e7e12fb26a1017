/*
 * A click runs the base handler, then reaches the level manager through the shared references.
 */
#include "game/flow/RetryButton.h"

#include "game/flow/LevelManager.h"
#include "game/foundation/GlobalReferences.h"

namespace game {

void RetryButton::OnClick() {
    UiButton::OnClick();
    GlobalReferences::Instance().levelManager->RetryLevel();
}

}  // namespace game

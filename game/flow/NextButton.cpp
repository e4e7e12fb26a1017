/*
 * Runs the shared button click handling first, then asks the level manager to advance.
 */
#include "game/flow/NextButton.h"

#include "game/flow/LevelManager.h"
#include "game/foundation/GlobalReferences.h"

namespace game {

void NextButton::OnClick() {
    UiButton::OnClick();
    GlobalReferences::Instance().levelManager->NextLevel();
}

}  // namespace game

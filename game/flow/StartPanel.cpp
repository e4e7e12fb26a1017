/*
 * Handles a click as StartButton does: base handler first, then one NextState call.
 */
#include "game/flow/StartPanel.h"

#include "game/flow/GameStateManager.h"
#include "game/foundation/GlobalReferences.h"

namespace game {

void StartPanel::OnClick() {
    UiButton::OnClick();
    GlobalReferences::Instance().gameStateManager->NextState();
}

}  // namespace game

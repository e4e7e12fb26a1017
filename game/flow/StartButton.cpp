/*
 * A click runs the base handler, then advances the game state machine by one state.
 */
#include "game/flow/StartButton.h"

#include "game/flow/GameStateManager.h"
#include "game/foundation/GlobalReferences.h"

namespace game {

void StartButton::OnClick() {
    UiButton::OnClick();
    GlobalReferences::Instance().gameStateManager->NextState();
}

}  // namespace game

/*
 * Measures a drag between two calls: a start at (100, 50) and a pointer now at (130, 40) give (30,
 * -10).
 */
#include "game/controls/CalculateDeltaMouse.h"

#include "engine/input/InputState.h"

namespace game {

void CalculateDeltaMouse::ResetValues() {
    mouseStartPos = eng::InputState::MousePosition();
}

void CalculateDeltaMouse::CalculateDeltaMousePos() {
    _currentMousePos = eng::InputState::MousePosition();
    deltaMousePos = _currentMousePos - mouseStartPos;
}

}  // namespace game

#include "game/controls/ControlWithDeltaMouse.h"

#include <cmath>

#include "engine/platform/Screen.h"

namespace game {

void ControlWithDeltaMouse::OnCreate() {
    _calculateDeltaMouse = CalculateDeltaMouse();
    _screenHeight = static_cast<float>(eng::Screen::Height());
    _screenWidth = static_cast<float>(eng::Screen::Width());
    _pixelCountOnHeightToCallAction = _screenHeight * _percentageOfScreen / 100.0f;
    _pixelCountOnWidthToCallAction = _percentageOfScreen * _screenWidth / 100.0f;
}

void ControlWithDeltaMouse::OnTapDown() {
    BaseControl::OnTapDown();
    _calculateDeltaMouse.ResetValues();
}

void ControlWithDeltaMouse::OnTapHold() {
    GetInput();
}

void ControlWithDeltaMouse::OnTapHoldAndNotMove() {
    // The tracker is left as it is, so a drag that pauses goes on adding up afterwards.
    inputStopped.Invoke();
}

void ControlWithDeltaMouse::OnTapUp() {
    inputStopped.Invoke();
}

void ControlWithDeltaMouse::GetInput() {
    _calculateDeltaMouse.CalculateDeltaMousePos();
    OnDraggedAsDesired();
}

void ControlWithDeltaMouse::OnDraggedAsDesired() {
    _deltaMousePos = _calculateDeltaMouse.deltaMousePos;
    _way = glm::vec2(0.0f);
    // Below the threshold the start stays, so the drag keeps adding up from the press.
    if (std::abs(_deltaMousePos.y) < _pixelCountOnHeightToCallAction)
        return;
    _way = glm::vec2(0.0f, _deltaMousePos.y > 0.0f ? 1.0f : -1.0f);
    onDraggedEnough.Invoke(_way);
    _calculateDeltaMouse.ResetValues();
}

}  // namespace game

#include "game/controls/ControlMoveWithSwipe.h"

#include "engine/platform/Screen.h"
#include "game/controls/DragBlend.h"

namespace game {

void ControlMoveWithSwipe::OnCreate() {
    _calculateDeltaMouse = CalculateDeltaMouse();
    _screenWidth = static_cast<float>(eng::Screen::Width());
}

void ControlMoveWithSwipe::OnTapDown() {
    BaseControl::OnTapDown();
    _calculateDeltaMouse.ResetValues();
}

void ControlMoveWithSwipe::OnTapHold() {
    GetInput();
}

void ControlMoveWithSwipe::GetInput() {
    // Measured here and not in OnTapHold, so a direct call of GetInput also applies an up-to-date
    // delta.
    _calculateDeltaMouse.CalculateDeltaMousePos();
    Swipe();
}

void ControlMoveWithSwipe::Swipe() {
    DragBlend::MoveSideways(
        TransformOfObj(), _calculateDeltaMouse,
        {.screenWidth = _screenWidth, .mouseDamp = mouseDamp, .lerpMultiplier = lerpMultiplier}, clampMaxVal);
}

}  // namespace game

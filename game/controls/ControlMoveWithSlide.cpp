#include "game/controls/ControlMoveWithSlide.h"

#include "engine/platform/Screen.h"
#include "game/controls/DragBlend.h"

namespace game {

void ControlMoveWithSlide::OnCreate() {
    _calculateDeltaMouse = CalculateDeltaMouse();
    _screenWidth = static_cast<float>(eng::Screen::Width());
}

void ControlMoveWithSlide::OnTapDown() {
    BaseControl::OnTapDown();
    _calculateDeltaMouse.ResetValues();
}

void ControlMoveWithSlide::OnTapHold() {
    // Must run before GetInput, which here only applies the delta measured last and takes no
    // reading of its own.
    _calculateDeltaMouse.CalculateDeltaMousePos();
    GetInput();
}

void ControlMoveWithSlide::GetInput() {
    Slide();
}

void ControlMoveWithSlide::Slide() {
    DragBlend::MoveSideways(
        TransformOfObj(), _calculateDeltaMouse,
        {.screenWidth = _screenWidth, .mouseDamp = mouseDamp, .lerpMultiplier = lerpMultiplier}, clampMaxVal);
}

}  // namespace game

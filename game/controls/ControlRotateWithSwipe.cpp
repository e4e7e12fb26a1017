/*
 * Turns a held drag into yaw by measuring the frame's travel, blending the angle by it and writing
 * back the other two angles as read.
 */
#include "game/controls/ControlRotateWithSwipe.h"

#include <glm/vec3.hpp>

#include "engine/core/Node.h"
#include "engine/platform/Screen.h"
#include "game/controls/DragBlend.h"

namespace game {

void ControlRotateWithSwipe::OnCreate() {
    _calculateDeltaMouse = CalculateDeltaMouse();
    _screenWidth = static_cast<float>(eng::Screen::Width());
}

void ControlRotateWithSwipe::OnTapDown() {
    BaseControl::OnTapDown();
    _calculateDeltaMouse.ResetValues();
}

void ControlRotateWithSwipe::OnTapHold() {
    GetInput();
}

void ControlRotateWithSwipe::GetInput() {
    _calculateDeltaMouse.CalculateDeltaMousePos();
    Swipe();
}

void ControlRotateWithSwipe::Swipe() {
    eng::Node& node = TransformOfObj();
    const glm::vec3 angles = node.EulerAngles();
    // At the default mouseDamp of 600, travel across a quarter of the screen aims 150 degrees
    // further on.
    const float yaw = DragBlend::Step(
        angles.y, _calculateDeltaMouse.deltaMousePos.x,
        {.screenWidth = _screenWidth, .mouseDamp = mouseDamp, .lerpMultiplier = lerpMultiplier});
    node.SetEulerAngles({angles.x, yaw, angles.z});
    // Step does not touch the tracker as MoveSideways does; without this restart the same travel
    // would be applied again.
    _calculateDeltaMouse.ResetValues();
}

}  // namespace game

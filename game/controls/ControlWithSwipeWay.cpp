/*
 * Works out the drag's main direction on each held frame, restarting the tracker only at a press
 * so that the delta spans the whole drag.
 */
#include "game/controls/ControlWithSwipeWay.h"

#include <cmath>

namespace game {

void ControlWithSwipeWay::OnCreate() {
    _calculateDeltaMouse = CalculateDeltaMouse();
}

void ControlWithSwipeWay::OnTapDown() {
    BaseControl::OnTapDown();
    _calculateDeltaMouse.ResetValues();
}

void ControlWithSwipeWay::OnTapHold() {
    GetInput();
}

void ControlWithSwipeWay::GetInput() {
    _calculateDeltaMouse.CalculateDeltaMousePos();
    CalculateDirection();
}

void ControlWithSwipeWay::CalculateDirection() {
    const glm::vec2 delta = _calculateDeltaMouse.deltaMousePos;
    _deltaMousePos = glm::vec3(delta, 0.0f);
    // A delta of (30, -40) gives (0, -1); no travel at all also takes the vertical branch and
    // gives (0, -1).
    if (std::abs(delta.x) > std::abs(delta.y)) {
        _way = glm::vec2(delta.x > 0.0f ? 1.0f : -1.0f, 0.0f);
    } else {
        _way = glm::vec2(0.0f, delta.y > 0.0f ? 1.0f : -1.0f);
    }
    draggedWay.Invoke(_way);
}

}  // namespace game

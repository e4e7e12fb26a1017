#pragma once

#include "game/controls/BaseControl.h"
#include "game/controls/CalculateDeltaMouse.h"

namespace game {

// Slides its object sideways with the drag: each applied frame moves world x by a blend towards
// that frame's pointer travel, kept within ±clampMaxVal. The delta is read when the scheme is applied.
class ControlMoveWithSwipe : public BaseControl {
public:
    void GetInput() override;

    float clampMaxVal = 0.0f;     // the farthest from world x = 0 the object may go
    float lerpMultiplier = 1.0f;  // blend factor per second of frame time
    float mouseDamp = 600.0f;     // world units per full screen width of pointer travel

protected:
    void OnCreate() override;
    void OnTapDown() override;
    void OnTapHold() override;

private:
    void Swipe();

    CalculateDeltaMouse _calculateDeltaMouse;
    float _screenWidth = 0.0f;  // pixels, read on creation
};

}  // namespace game

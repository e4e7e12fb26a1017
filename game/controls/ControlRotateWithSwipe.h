#pragma once

#include "game/controls/BaseControl.h"
#include "game/controls/CalculateDeltaMouse.h"

namespace game {

// Turns its object about world y with the drag: each applied frame blends the yaw towards that
// frame's pointer travel. There is no limit: long drags turn it through any number of turns.
class ControlRotateWithSwipe : public BaseControl {
public:
    void GetInput() override;

    float clampMaxVal = 0.0f;     // not read by this scheme; kept beside its sideways siblings
    float lerpMultiplier = 1.0f;  // blend factor per second of frame time
    float mouseDamp = 600.0f;     // degrees per full screen width of pointer travel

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

#pragma once

#include <glm/vec2.hpp>

#include "engine/core/RunEvent.h"
#include "game/controls/BaseControl.h"
#include "game/controls/CalculateDeltaMouse.h"

namespace game {

// Reports long vertical drags: each time the pointer has travelled the threshold up or down
// since the press (or the last report) it raises onDraggedEnough with (0, +1) or (0, -1).
// A resting finger and a release raise inputStopped. Nothing in the arena listens; these are
// for level code.
class ControlWithDeltaMouse : public BaseControl {
public:
    static inline eng::RunEvent<void(glm::vec2)> onDraggedEnough;
    static inline eng::RunEvent<void()> inputStopped;

    void GetInput() override;

    // The drag length that counts, in percent of the screen size; read on creation.
    float PercentageOfScreen() const { return _percentageOfScreen; }
    void SetPercentageOfScreen(float percent) { _percentageOfScreen = percent; }
    // Thresholds in pixels, computed on creation. Only the vertical one is used: horizontal
    // drags are not reported.
    float PixelCountOnHeightToCallAction() const { return _pixelCountOnHeightToCallAction; }
    float PixelCountOnWidthToCallAction() const { return _pixelCountOnWidthToCallAction; }

protected:
    void OnCreate() override;
    void OnTapDown() override;
    void OnTapHold() override;
    void OnTapHoldAndNotMove() override;
    void OnTapUp() override;

private:
    void OnDraggedAsDesired();

    CalculateDeltaMouse _calculateDeltaMouse;
    float _percentageOfScreen = 0.0f;  // percent of the screen's side a drag must cover
    float _pixelCountOnHeightToCallAction = 0.0f;
    float _pixelCountOnWidthToCallAction = 0.0f;
    float _screenHeight = 0.0f;
    float _screenWidth = 0.0f;
    glm::vec2 _deltaMousePos{0.0f};
    glm::vec2 _way{0.0f};
};

}  // namespace game

#pragma once

#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"

namespace eng {

class RectTransform;

// The UI's tweens, made like every other tween (see Tweens): they start in the next frame's
// tween phase and stop quietly when their rectangle is destroyed.
class UiTweens {
public:
    // Moves a UI rectangle's anchored position.
    static Tween AnchorMove(RectTransform& rect, glm::vec2 target, float durationSeconds);
};

}  // namespace eng

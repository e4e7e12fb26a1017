#pragma once

#include <glm/vec2.hpp>

namespace eng {

// What a finger did this frame. Every finger is seen Began once and Ended or Canceled once;
// in between, Moved on frames it moved and Stationary on frames it did not.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, as of this frame.
struct Touch {
    int fingerId = 0;               // stable while the finger stays down; reused after it lifts
    glm::vec2 position{0.0f};       // pixels, origin bottom left, y up
    glm::vec2 deltaPosition{0.0f};  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace eng

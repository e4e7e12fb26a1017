#pragma once

#include <glm/vec2.hpp>

namespace eng {

// The pointer as a UI element sees it, in screen pixels (origin bottom left, y up).
struct PointerEvent {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 delta{0.0f};          // moved since the last event of this press
};

}  // namespace eng

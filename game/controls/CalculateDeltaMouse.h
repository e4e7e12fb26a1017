#pragma once

#include <glm/vec2.hpp>

namespace game {

// Tracks a drag: the pointer's offset, in pixels, from a start that only ResetValues moves.
class CalculateDeltaMouse {
public:
    // The start becomes the pointer's current position.
    void ResetValues();
    // deltaMousePos becomes the pointer's offset from the start; the start stays.
    void CalculateDeltaMousePos();

    glm::vec2 deltaMousePos{0.0f};
    glm::vec2 mouseStartPos{0.0f};

private:
    glm::vec2 _currentMousePos{0.0f};
};

}  // namespace game

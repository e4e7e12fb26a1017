#pragma once

#include <glm/vec4.hpp>

namespace game {

// A merge-grid cell's two colours (linear RGBA).
class ColorContainer {
public:
    glm::vec4 outlineColor{1.0f};
    glm::vec4 inlineColor{1.0f};
};

}  // namespace game

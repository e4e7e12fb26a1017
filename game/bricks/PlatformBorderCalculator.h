#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {
class Node;
}

namespace game {

// Tells whether a character stands within the platform's borders: bands symmetric about the
// world origin, `vertical` wide along X and `horizontal` wide along Z, widened (not shifted) by
// the node's position at creation.
class PlatformBorderCalculator : public eng::Component {
public:
    // Scene data, in world units.
    void SetHorizontal(float horizontal) { _horizontal = horizontal; }
    void SetVertical(float vertical) { _vertical = vertical; }

    // Both bounds inclusive.
    bool InBorders(const eng::Node& obj) const;

protected:
    void OnCreate() override;

private:
    float _horizontal = 0.0f;  // world units, the platform's extent along z
    float _vertical = 0.0f;    // world units, the platform's extent along x
    glm::vec3 _pos{0.0f};
};

}  // namespace game

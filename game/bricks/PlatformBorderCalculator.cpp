/*
 * Takes the node's position once at creation and tests the X and Z of queried nodes against limits
 * built from it; height plays no part.
 */
#include "game/bricks/PlatformBorderCalculator.h"

#include <cmath>

#include "engine/core/Node.h"

namespace game {

void PlatformBorderCalculator::OnCreate() {
    _pos = GetNode().Position();
}

bool PlatformBorderCalculator::InBorders(const eng::Node& obj) const {
    const glm::vec3 p = obj.Position();
    // With the node at x = 1 and a width of 10, x may run from -6 to 6.
    return std::abs(p.x) <= _pos.x + _vertical * 0.5f && std::abs(p.z) <= _pos.z + _horizontal * 0.5f;
}

}  // namespace game

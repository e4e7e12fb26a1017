#include "engine/tween/detail/LocalJumpTarget.h"

#include <cmath>

#include "engine/tween/detail/Easing.h"

namespace eng {

LocalJumpTarget::LocalJumpTarget(Node& node, glm::vec3 target, float jumpPower, int jumpCount)
    : _owner(node.Owner()), _target(target), _jumpPower(jumpPower), _jumpCount(jumpCount) {}

void LocalJumpTarget::Begin() {
    _start = _owner->GetNode().LocalPosition();
}

void LocalJumpTarget::Apply(float progress, float eased, bool snapping) {
    glm::vec3 position = Easing::Blend(_start, _target, eased);
    // The hops keep time with the clock, not the ease: each one rises and falls evenly however
    // the travel itself is shaped. Every hop ends at height 0, the last one at progress 1.
    const float hops = progress * static_cast<float>(_jumpCount);
    const float within = hops - std::floor(hops);
    position.y += _jumpPower * 4.0f * within * (1.0f - within);
    if (snapping)
        position = glm::round(position);
    _owner->GetNode().SetLocalPosition(position);
}

}  // namespace eng

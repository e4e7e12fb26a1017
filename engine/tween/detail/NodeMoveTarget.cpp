#include "engine/tween/detail/NodeMoveTarget.h"

#include <cmath>

#include "engine/tween/detail/Easing.h"

namespace eng {

NodeMoveTarget::NodeMoveTarget(Node& node, Space space, glm::vec3 target, glm::bvec3 axes)
    : _owner(node.Owner()), _space(space), _target(target), _axes(axes) {}

void NodeMoveTarget::Begin() {
    _start = Read();
}

void NodeMoveTarget::Apply(float /*progress*/, float eased, bool snapping) {
    glm::vec3 position = Read();
    for (int axis = 0; axis < 3; ++axis) {
        if (!_axes[axis])
            continue;
        const float value = Easing::Blend(_start[axis], _target[axis], eased);
        position[axis] = snapping ? std::round(value) : value;
    }
    Node& node = _owner->GetNode();
    if (_space == Space::World) {
        node.SetPosition(position);
    } else {
        node.SetLocalPosition(position);
    }
}

glm::vec3 NodeMoveTarget::Read() const {
    const Node& node = _owner->GetNode();
    return _space == Space::World ? node.Position() : node.LocalPosition();
}

}  // namespace eng

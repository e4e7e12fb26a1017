#pragma once

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/detail/ITweenTarget.h"

namespace eng {

// Moves a node's position, world or local, on the chosen axes. The other axes are read back
// every step, so whatever else moves the node along them keeps doing so.
class NodeMoveTarget : public ITweenTarget {
public:
    NodeMoveTarget(Node& node, Space space, glm::vec3 target, glm::bvec3 axes);

    bool IsAlive() const override { return static_cast<bool>(_owner); }
    void Begin() override;
    void Apply(float progress, float eased, bool snapping) override;

private:
    glm::vec3 Read() const;

    Ref<SceneObject> _owner;
    Space _space;
    glm::vec3 _start{0.0f};
    glm::vec3 _target;
    glm::bvec3 _axes;
};

}  // namespace eng

#pragma once

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/detail/ITweenTarget.h"

namespace eng {

// Carries a node's local position to a target along the ease while it hops `jumpCount` times,
// each hop a parabola rising `jumpPower` above the straight path at its middle.
class LocalJumpTarget : public ITweenTarget {
public:
    LocalJumpTarget(Node& node, glm::vec3 target, float jumpPower, int jumpCount);

    bool IsAlive() const override { return static_cast<bool>(_owner); }
    void Begin() override;
    void Apply(float progress, float eased, bool snapping) override;

private:
    Ref<SceneObject> _owner;
    glm::vec3 _start{0.0f};
    glm::vec3 _target;
    float _jumpPower;
    int _jumpCount;
};

}  // namespace eng

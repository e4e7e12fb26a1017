#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ShakeSettings.h"
#include "engine/tween/detail/ITweenTarget.h"

namespace eng {

// Shakes a node's local rotation. The swings are drawn from eng::Random when the shake starts,
// so a seeded run shakes the same way every time; the node ends on its start rotation.
class RotationShakeTarget : public ITweenTarget {
public:
    RotationShakeTarget(Node& node, const ShakeSettings& settings);

    bool IsAlive() const override { return static_cast<bool>(_owner); }
    void Begin() override;
    void Apply(float progress, float eased, bool snapping) override;

private:
    Ref<SceneObject> _owner;
    ShakeSettings _settings;
    glm::quat _start{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<glm::vec3> _swings;  // Euler offsets in degrees; the first and last are zero
};

}  // namespace eng

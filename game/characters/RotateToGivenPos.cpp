/*
 * Blends the node's rotation towards the target's direction and keeps only the yaw of the result.
 * The node overload passes its position on to the point overload, which does the work.
 */
#include "game/characters/RotateToGivenPos.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Euler.h"
#include "engine/math/Rotation.h"

namespace game {

namespace {
// Below this horizontal distance the direction to the target has no usable yaw.
constexpr float MIN_HORIZONTAL_DISTANCE = 1e-5f;
}  // namespace

void RotateToGivenPos::Rotate(glm::vec3 target) {
    eng::Node& node = GetNode();
    const glm::quat current = node.Rotation();
    const glm::vec3 direction = target - node.Position();
    // Defaulting to the current rotation makes the blend a no-op when there is no heading.
    glm::quat desired = current;
    if (glm::length(glm::vec2(direction.x, direction.z)) > MIN_HORIZONTAL_DISTANCE)
        desired = eng::Rotation::LookRotation(direction, {0.0f, 1.0f, 0.0f});
    // A turn speed of 5 and a 0.02 s frame give a weight of 0.1. The clamp keeps a long frame from
    // blending past the target.
    const float weight = std::clamp(eng::Time::DeltaTime() * _turnSpeed, 0.0f, 1.0f);
    const glm::quat blended = eng::Rotation::Nlerp(current, desired, weight);
    const float yaw = eng::Euler::FromQuaternion(blended).y;
    node.SetRotation(eng::Euler::ToQuaternion({0.0f, yaw, 0.0f}));
}

void RotateToGivenPos::Rotate(const eng::Node& target) {
    Rotate(target.Position());
}

}  // namespace game

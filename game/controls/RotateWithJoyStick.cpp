#include "game/controls/RotateWithJoyStick.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/ui/FloatingJoystick.h"

namespace game {

void RotateWithJoyStick::OnTapHold() {
    GetInput();
}

void RotateWithJoyStick::GetInput() {
    Rotate();
}

void RotateWithJoyStick::Rotate() {
    const eng::FloatingJoystick& joystick = *floatingJoystick;
    const glm::vec3 direction(joystick.Horizontal(), 0.0f, joystick.Vertical());
    // A stick at rest (as on the frame after a still press) has no direction to turn to; turning
    // towards zero would shrink the heading to nothing and snap the character to +Z.
    if (direction == glm::vec3(0.0f))
        return;
    eng::Node& node = TransformOfObj();
    const glm::vec3 current = node.Forward();
    // Straight back gives the turn no side: rotate-towards would take any axis square to the
    // heading, and one that is not upright pitches the character nose down through the floor,
    // where it runs on under the platform touching nothing. It turns to its right instead.
    glm::vec3 target = direction;
    if (glm::dot(current, direction) < 0.0f &&
        glm::length(glm::cross(current, direction)) < 1e-4f * glm::length(direction)) {
        target = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), current) * glm::length(direction);
    }
    const glm::vec3 forward =
        eng::VectorMath::RotateTowards(current, target, turnSpeed * eng::Time::DeltaTime(), 1.0f);
    node.SetRotation(eng::Rotation::LookRotation(forward, {0.0f, 1.0f, 0.0f}));
}

}  // namespace game

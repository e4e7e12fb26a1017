#pragma once

#include <glm/glm.hpp>

#include "game/foundation/BaseComponent.h"

namespace eng {
class Node;
}

namespace game {

// Turns its character about the vertical axis towards a point, a step per call, and keeps it
// upright: whatever tilt the node had is dropped at every step.
class RotateToGivenPos : public BaseComponent {
public:
    // Scene data: the blend rate per second; rate x frame time of 1 or more turns fully in one step.
    float TurnSpeed() const { return _turnSpeed; }
    void SetTurnSpeed(float perSecond) { _turnSpeed = perSecond; }

    // One turning step towards `target` (world space), whether or not the component is enabled.
    // A target straight above, below or on the node gives no heading to turn to: the heading is
    // kept (and the node still set upright).
    void Rotate(glm::vec3 target);
    void Rotate(const eng::Node& target);

private:
    float _turnSpeed = 0.0f;  // per second: the blend rate of turning towards the point
};

}  // namespace game

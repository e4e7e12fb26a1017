#pragma once

#include <glm/glm.hpp>

namespace eng {

// A critically damped spring towards a moving target, for cameras and followers. `velocity` is the
// caller's state, kept between calls (start it at 0). The target is reached in roughly smoothTime
// seconds, speed is capped at maxSpeed (units per second) and the value never passes the target.
class SmoothDamp {
public:
    // smoothTimeSeconds is floored at 0.0001; deltaSeconds <= 0 returns current and keeps velocity.
    static float Step(float current, float target, float& velocity, float smoothTimeSeconds, float maxSpeed,
                      float deltaSeconds);
    // The vector form: maxSpeed applies to the length of the move; the overshoot check is along the
    // line from current to target.
    static glm::vec3 Step(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTimeSeconds,
                          float maxSpeed, float deltaSeconds);
};

}  // namespace eng

#include "engine/math/SmoothDamp.h"

#include <algorithm>

namespace eng {

namespace {

constexpr float MIN_SMOOTH_TIME_SECONDS = 0.0001f;

// exp(-x) for the spring's decay, by the polynomial 1 / (1 + x + 0.48 x^2 + 0.235 x^3): within about
// 0.1% for the step sizes games use, and cheap (Game Programming Gems 4, "Critically Damped Ease-In/Out").
float ExpApproximation(float x) {
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float SmoothDamp::Step(float current, float target, float& velocity, float smoothTimeSeconds, float maxSpeed,
                       float deltaSeconds) {
    if (!(deltaSeconds > 0.0f)) {
        return current;
    }
    const float smoothTime = std::max(MIN_SMOOTH_TIME_SECONDS, smoothTimeSeconds);
    const float omega = 2.0f / smoothTime;
    const float decay = ExpApproximation(omega * deltaSeconds);

    // The speed cap works on the distance: a spring never moves faster than its distance/smoothTime.
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float cappedTarget = current - change;

    const float temp = (velocity + omega * change) * deltaSeconds;
    velocity = (velocity - omega * temp) * decay;
    float output = cappedTarget + (change + temp) * decay;

    // Never reach past the real target: stop on it (from the target itself, any move would pass it).
    const bool passed = target > current ? output >= target : (target < current ? output <= target : true);
    if (passed) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp::Step(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTimeSeconds,
                           float maxSpeed, float deltaSeconds) {
    if (!(deltaSeconds > 0.0f)) {
        return current;
    }
    const float smoothTime = std::max(MIN_SMOOTH_TIME_SECONDS, smoothTimeSeconds);
    const float omega = 2.0f / smoothTime;
    const float decay = ExpApproximation(omega * deltaSeconds);

    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    glm::vec3 change = current - target;
    const float distanceSquared = glm::dot(change, change);
    if (distanceSquared > maxChange * maxChange) {
        change *= maxChange / std::sqrt(distanceSquared);
    }
    const glm::vec3 cappedTarget = current - change;

    const glm::vec3 temp = (velocity + omega * change) * deltaSeconds;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = cappedTarget + (change + temp) * decay;

    // Never reach past the real target along the line from current to it (from the target itself,
    // any move would pass it).
    if (current == target || glm::dot(target - current, output - target) >= 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

}  // namespace eng

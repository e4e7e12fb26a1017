#include "engine/math/VectorMath.h"

#include "engine/math/PortableMath.h"
#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

namespace {

// Compared with squared lengths, so it corresponds to a length of 1e-6.
constexpr float EPSILON_SQUARED = 1e-12f;

// Angle in radians between two unit vectors; atan2 stays precise near 0 and pi, where acos does not.
float AngleBetweenUnit(glm::vec3 a, glm::vec3 b) {
    return PortableMath::Atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

// Any unit vector perpendicular to the unit vector v.
glm::vec3 AnyPerpendicular(glm::vec3 v) {
    glm::vec3 axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), v);
    // v lies almost along Y, where the first cross product vanishes; X is then well away from v.
    if (glm::dot(axis, axis) < 1e-6f) {
        axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), v);
    }
    return glm::normalize(axis);
}

float MoveTowardsScalar(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

glm::vec3 VectorMath::MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // The zero test matters for a negative delta, which would otherwise reach the division below
    // with distance 0.
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + toTarget * (maxDistanceDelta / distance);
}

glm::vec3 VectorMath::RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadiansDelta,
                                    float maxMagnitudeDelta) {
    const float currentLength = glm::length(current);
    const float targetLength = glm::length(target);
    if (currentLength * currentLength < EPSILON_SQUARED || targetLength * targetLength < EPSILON_SQUARED) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const glm::vec3 from = current / currentLength;
    const glm::vec3 to = target / targetLength;
    const float newLength = std::max(0.0f, MoveTowardsScalar(currentLength, targetLength, maxMagnitudeDelta));

    const float angle = AngleBetweenUnit(from, to);
    // A negative step turns away from the target, but not past the opposite direction.
    const float step = std::clamp(maxRadiansDelta, angle - glm::pi<float>(), angle);
    if (step >= angle) {
        return newLength == targetLength ? target : to * newLength;
    }
    glm::vec3 axis = glm::cross(from, to);
    const float axisLengthSquared = glm::dot(axis, axis);
    axis = axisLengthSquared < EPSILON_SQUARED ? AnyPerpendicular(from) : axis / std::sqrt(axisLengthSquared);
    const glm::vec3 direction = Rotation::AngleAxisRadians(step, axis) * from;
    return glm::normalize(direction) * newLength;
}

float VectorMath::Angle(glm::vec3 from, glm::vec3 to) {
    const float fromLengthSquared = glm::dot(from, from);
    const float toLengthSquared = glm::dot(to, to);
    if (fromLengthSquared < EPSILON_SQUARED || toLengthSquared < EPSILON_SQUARED) {
        return 0.0f;
    }
    return glm::degrees(
        AngleBetweenUnit(from / std::sqrt(fromLengthSquared), to / std::sqrt(toLengthSquared)));
}

float VectorMath::SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    const float unsignedAngle = Angle(from, to);
    // Only the sign of the dot product counts, so axis need not be unit length. From +Z to +X
    // about +Y gives +90; a zero dot product keeps the angle positive.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

glm::vec3 VectorMath::ClampMagnitude(glm::vec3 v, float maxLength) {
    if (maxLength <= 0.0f) {
        return glm::vec3(0.0f);
    }
    const float lengthSquared = glm::dot(v, v);
    // A zero vector returns here, before the division. For (3, 4, 0) and maxLength 2, 25 exceeds 4
    // and the scale is 0.4.
    if (lengthSquared <= maxLength * maxLength) {
        return v;
    }
    return v * (maxLength / std::sqrt(lengthSquared));
}

glm::vec3 VectorMath::ProjectOnPlane(glm::vec3 v, glm::vec3 normal) {
    const float normalLengthSquared = glm::dot(normal, normal);
    if (normalLengthSquared < EPSILON_SQUARED) {
        return v;
    }
    // Dividing by the squared length lets normal have any length: (1, 2, 3) with normal (0, 2, 0)
    // gives (1, 0, 3).
    return v - normal * (glm::dot(v, normal) / normalLengthSquared);
}

}  // namespace eng

#include "engine/math/Rotation.h"
#include "engine/math/PortableMath.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float EPSILON_SQUARED = 1e-12f;

// Angle in radians, [0, pi], of the rotation that takes a to b. atan2 keeps small angles precise,
// where acos of a dot product near 1 would not.
float AngleRadians(const glm::quat& a, const glm::quat& b) {
    const glm::quat delta = glm::conjugate(a) * b;
    const float sinHalf = glm::length(glm::vec3(delta.x, delta.y, delta.z));
    return 2.0f * PortableMath::Atan2(sinHalf, std::abs(delta.w));
}

// Shortest-path spherical blend without clamping t, so RotateTowards can also turn away.
glm::quat SlerpUnclamped(const glm::quat& a, glm::quat b, float t) {
    if (glm::dot(a, b) < 0.0f) {
        b = -b;
    }
    const float theta = 0.5f * AngleRadians(a, b);  // the angle between the two unit quaternions
    const float sinTheta = PortableMath::Sin(theta);
    if (sinTheta < 1e-6f) {
        // The same rotation to float precision: nothing to divide by, and nothing to blend.
        return glm::normalize(a * (1.0f - t) + b * t);
    }
    const float wa = PortableMath::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = PortableMath::Sin(t * theta) / sinTheta;
    return glm::normalize(a * wa + b * wb);
}

}  // namespace

glm::quat Rotation::AngleAxis(float degrees, glm::vec3 axis) {
    const float lengthSquared = glm::dot(axis, axis);
    if (lengthSquared < EPSILON_SQUARED) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return AngleAxisRadians(glm::radians(degrees), axis / std::sqrt(lengthSquared));
}

glm::quat Rotation::AngleAxisRadians(float radians, glm::vec3 axis) {
    const float half = radians * 0.5f;
    return glm::quat(PortableMath::Cos(half), axis * PortableMath::Sin(half));
}

glm::quat Rotation::LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float forwardLengthSquared = glm::dot(forward, forward);
    if (forwardLengthSquared < EPSILON_SQUARED) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = forward / std::sqrt(forwardLengthSquared);
    glm::vec3 right = glm::cross(up, f);
    const float rightLengthSquared = glm::dot(right, right);
    if (rightLengthSquared < 1e-10f) {
        // Forward is parallel to up (or up is zero): no roll is preferred, so take the smallest turn
        // from +Z, which is what a view tilted all the way up or down would continue to.
        return FromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), f);
    }
    right /= std::sqrt(rightLengthSquared);
    const glm::vec3 localUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, localUp, f)));
}

glm::quat Rotation::FromToRotation(glm::vec3 from, glm::vec3 to) {
    const float fromLengthSquared = glm::dot(from, from);
    const float toLengthSquared = glm::dot(to, to);
    if (fromLengthSquared < EPSILON_SQUARED || toLengthSquared < EPSILON_SQUARED) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 a = from / std::sqrt(fromLengthSquared);
    const glm::vec3 b = to / std::sqrt(toLengthSquared);
    const float cosAngle = glm::dot(a, b);
    if (cosAngle > 1.0f - 1e-7f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    if (cosAngle < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any perpendicular axis; prefer one in the ground plane
        // turned about up (so +Z to -Z is a 180 degree yaw).
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), a);
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), a);
        }
        return AngleAxisRadians(glm::pi<float>(), glm::normalize(axis));
    }
    // The half-way quaternion: (1 + cos, sin * axis) normalised is the rotation by the full angle.
    const glm::vec3 axis = glm::cross(a, b);
    return glm::normalize(glm::quat(1.0f + cosAngle, axis.x, axis.y, axis.z));
}

glm::quat Rotation::Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

glm::quat Rotation::Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

glm::quat Rotation::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
    const float angleDegrees = glm::degrees(AngleRadians(from, to));
    if (angleDegrees <= 0.0f) {
        return to;
    }
    if (maxDegreesDelta >= angleDegrees) {
        return to;
    }
    // A negative step turns away, but no further than 180 degrees from `to`.
    const float t = std::max(maxDegreesDelta / angleDegrees, (angleDegrees - 180.0f) / angleDegrees);
    return SlerpUnclamped(from, to, t);
}

float Rotation::Angle(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(AngleRadians(a, b));
}

glm::vec3 Rotation::Forward(const glm::quat& q) {
    return q * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 Rotation::Right(const glm::quat& q) {
    return q * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 Rotation::Up(const glm::quat& q) {
    return q * glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace eng

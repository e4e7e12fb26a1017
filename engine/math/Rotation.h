#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Quaternion helpers in the engine's conventions (see engine/math/Euler.h): +Z forward, +Y up,
// +X right, angles in degrees.

namespace eng {

class Rotation {
public:
    // Rotation of `degrees` about `axis` (normalised here; a zero axis gives identity).
    static glm::quat AngleAxis(float degrees, glm::vec3 axis);
    // Rotation of `radians` about the unit vector `axis`, the same bits in every build.
    static glm::quat AngleAxisRadians(float radians, glm::vec3 axis);
    // Rotation whose local +Z points along `forward` and whose local +Y is as close to `up` as
    // possible. Zero forward gives identity; forward parallel to up picks another up (+Z, then +X).
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});
    // Shortest rotation taking direction `from` to direction `to` (identity when either is zero).
    static glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
    // Normalised linear blend along the shortest path; t clamped to [0, 1].
    static glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);
    // Spherical blend along the shortest path; t clamped to [0, 1].
    static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
    // Turns `from` towards `to` by at most maxDegreesDelta degrees, never past `to`.
    // A negative delta turns away, but never further than the opposite rotation.
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);
    // Angle in degrees, [0, 180], of the rotation that takes a to b.
    static float Angle(const glm::quat& a, const glm::quat& b);
    // The rotation's local axes in world space: +Z, +X and +Y.
    static glm::vec3 Forward(const glm::quat& q);
    static glm::vec3 Right(const glm::quat& q);
    static glm::vec3 Up(const glm::quat& q);
};

}  // namespace eng

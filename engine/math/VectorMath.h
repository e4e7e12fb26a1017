#pragma once

#include <glm/glm.hpp>

namespace eng {

// Vector helpers a game developer expects (move, turn, angles, projections).
class VectorMath {
public:
    // Moves `current` straight towards `target` by at most maxDistanceDelta, never past it.
    static glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);
    // Turns the direction of `current` towards that of `target` by at most maxRadiansDelta and moves
    // its length towards the target's by at most maxMagnitudeDelta; neither overshoots. When either
    // vector is zero, falls back to MoveTowards with maxMagnitudeDelta.
    static glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadiansDelta,
                                   float maxMagnitudeDelta);
    // Unsigned angle in degrees, [0, 180], between two vectors (0 when either is zero).
    static float Angle(glm::vec3 from, glm::vec3 to);
    // Angle in degrees, (-180, 180], positive when turning from -> to is a positive rotation about axis.
    static float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
    // The vector shortened to at most maxLength (unchanged when already shorter).
    static glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength);
    // The vector with its component along `normal` removed (v unchanged when normal is zero).
    static glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal);
};

}  // namespace eng

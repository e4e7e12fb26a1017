/*
 * Comparison helpers for the rotation tests. Both return an AssertionResult, so a failing
 * EXPECT_TRUE prints the vectors involved rather than just "false".
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng::testing {

// Two rotations are the same when they move every axis to the same place (q and -q included).
inline ::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b,
                                               float tolerance = 1e-4f) {
    // A rotation is linear, so agreement on the three basis axes means agreement on every vector.
    // The tolerance is a distance between the rotated unit axes, not an angle.
    const glm::vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const glm::vec3& axis : axes) {
        const glm::vec3 ra = a * axis;
        const glm::vec3 rb = b * axis;
        if (glm::length(ra - rb) > tolerance) {
            return ::testing::AssertionFailure()
                   << "axis (" << axis.x << ", " << axis.y << ", " << axis.z << ") goes to (" << ra.x << ", "
                   << ra.y << ", " << ra.z << ") and (" << rb.x << ", " << rb.y << ", " << rb.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The tolerance bounds the length of the difference vector, not each component. A NaN component
// makes the comparison false and so counts as a failure.
inline ::testing::AssertionResult NearVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    if (glm::length(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace eng::testing

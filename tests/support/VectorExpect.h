#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace test {

// Expects each component of `actual` within `tolerance` of `expected`, reporting the axis that is off.
inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace test

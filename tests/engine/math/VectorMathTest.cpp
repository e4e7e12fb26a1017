/*
 * Checks the VectorMath helpers by calling them with small hand-picked vectors whose results can
 * be worked out on paper. The stepping tests feed each result back in as the next input and check
 * every intermediate value, then require exact equality at the end. Zero and opposite vectors get
 * cases of their own, since they have no usable direction or plane.
 */
#include "engine/math/VectorMath.h"

#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "tests/engine/math/RotationExpect.h"

namespace eng {
namespace {

using eng::testing::NearVec;

TEST(VectorMathTest, MoveTowardsNeverOvershoots) {
    const glm::vec3 target(3, 4, 0);
    glm::vec3 current(0, 0, 0);
    // The distance is 5, so the lengths run 2, 4, 5, 5: the third call has only 1 left to cover
    // and the fourth starts on the target.
    for (int step = 1; step <= 4; ++step) {
        current = VectorMath::MoveTowards(current, target, 2.0f);
        EXPECT_NEAR(glm::length(current), std::min(2.0f * step, 5.0f), 1e-5f);
    }
    EXPECT_EQ(current, target);
    EXPECT_EQ(VectorMath::MoveTowards(target, target, 1.0f), target);
}

TEST(VectorMathTest, RotateTowardsTurnsThenMovesLengthWithoutOvershoot) {
    const glm::vec3 target(0, 0, 2);
    glm::vec3 current(1, 0, 0);
    const float step = glm::pi<float>() / 8.0f;
    float previousAngle = VectorMath::Angle(current, target);
    // The 90 degrees between the vectors are used up after four turns of 22.5, and the length
    // grows from 1 to 2 in ten calls.
    for (int i = 0; i < 20; ++i) {
        const float previousLength = glm::length(current);
        current = VectorMath::RotateTowards(current, target, step, 0.1f);
        const float angle = VectorMath::Angle(current, target);
        EXPECT_LE(angle, previousAngle + 1e-4f);
        // The step is in radians while Angle returns degrees, hence the conversion.
        EXPECT_NEAR(previousAngle - angle, std::min(glm::degrees(step), previousAngle), 1e-2f);
        EXPECT_LE(glm::length(current), 2.0f + 1e-6f);
        EXPECT_NEAR(glm::length(current), std::min(previousLength + 0.1f, 2.0f), 1e-5f);
        EXPECT_NEAR(current.y, 0.0f, 1e-6f);  // stays in the plane of the two vectors
        previousAngle = angle;
    }
    EXPECT_EQ(current, target);
}

TEST(VectorMathTest, RotateTowardsHandlesOppositeAndZeroVectors) {
    // Opposite vectors define no single plane to turn in, so only the length and the remaining
    // angle are checked.
    const glm::vec3 turned = VectorMath::RotateTowards({1, 0, 0}, {-1, 0, 0}, glm::pi<float>() / 2.0f, 0.0f);
    EXPECT_NEAR(glm::length(turned), 1.0f, 1e-5f);
    EXPECT_NEAR(VectorMath::Angle(turned, {-1, 0, 0}), 90.0f, 1e-3f);
    EXPECT_TRUE(NearVec(VectorMath::RotateTowards({1, 0, 0}, {-1, 0, 0}, 100.0f, 0.0f), {-1, 0, 0}));
    EXPECT_TRUE(NearVec(VectorMath::RotateTowards({0, 0, 0}, {0, 0, 3}, 1.0f, 1.0f), {0, 0, 1}));
    EXPECT_TRUE(NearVec(VectorMath::RotateTowards({0, 0, 3}, {0, 0, 0}, 1.0f, 1.0f), {0, 0, 2}));
}

TEST(VectorMathTest, AnglesAreDegreesAndSignedByTheAxis) {
    EXPECT_NEAR(VectorMath::Angle({1, 0, 0}, {0, 0, 5}), 90.0f, 1e-4f);
    EXPECT_NEAR(VectorMath::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-4f);
    EXPECT_NEAR(VectorMath::Angle({1, 1, 0}, {1, 1, 0}), 0.0f, 1e-4f);
    EXPECT_EQ(VectorMath::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
    // A positive turn about +Y takes forward to right, as in the Euler convention.
    EXPECT_NEAR(VectorMath::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(VectorMath::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4f);
}

TEST(VectorMathTest, ClampMagnitudeAndProjectOnPlane) {
    EXPECT_TRUE(NearVec(VectorMath::ClampMagnitude({3, 4, 0}, 1.0f), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(NearVec(VectorMath::ClampMagnitude({0.3f, 0.4f, 0}, 1.0f), {0.3f, 0.4f, 0}));
    // The normal is not of unit length, so the projection has to divide by its squared length: 10
    // / 25 * 5 removes exactly the 2.
    EXPECT_TRUE(NearVec(VectorMath::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    EXPECT_TRUE(NearVec(VectorMath::ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3}));
}

}  // namespace
}  // namespace eng

/*
 * Checks the quaternion helpers for building, blending, measuring and stepping rotations, with
 * angles in degrees. Most expected values are built with AngleAxis or the Euler conversion, so the
 * tests also hold those conventions together. Degenerate input, such as zero vectors, parallel
 * directions and opposite directions, must still give a usable unit quaternion. Results are
 * compared as rotations, except where a step has to land on its target exactly.
 */
#include "engine/math/Rotation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Euler.h"
#include "tests/engine/math/RotationExpect.h"

namespace eng {
namespace {

using eng::testing::NearVec;
using eng::testing::SameRotation;

const glm::quat IDENTITY(1, 0, 0, 0);

// The finite checks give a direct answer for every component, and the length check rules out a
// result that was never normalised.
bool IsFiniteUnit(const glm::quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           std::abs(glm::length(q) - 1.0f) < 1e-5f;
}

TEST(RotationTest, LocalAxesOfIdentity) {
    EXPECT_TRUE(NearVec(Rotation::Forward(IDENTITY), {0, 0, 1}));
    EXPECT_TRUE(NearVec(Rotation::Right(IDENTITY), {1, 0, 0}));
    EXPECT_TRUE(NearVec(Rotation::Up(IDENTITY), {0, 1, 0}));
}

TEST(RotationTest, AngleAxisUsesDegreesAndTheEulerConvention) {
    EXPECT_TRUE(SameRotation(Rotation::AngleAxis(90, {0, 1, 0}), Euler::ToQuaternion({0, 90, 0})));
    // The axis has length 5, so it must be normalised first or the result would not be a 30 degree
    // turn.
    EXPECT_TRUE(SameRotation(Rotation::AngleAxis(30, {0, 5, 0}), Euler::ToQuaternion({0, 30, 0})));
    // A zero axis has no direction to turn about, so the identity is expected whatever the angle.
    EXPECT_TRUE(SameRotation(Rotation::AngleAxis(45, {0, 0, 0}), IDENTITY));
}

TEST(RotationTest, LookRotationPointsForwardAndKeepsAPerpendicularUp) {
    const glm::vec3 forwards[] = {{0, 0, 1},  {1, 0, 0}, {0, 0, -3},
                                  {-1, 0, 0}, {1, 2, 3}, {0.3f, -0.9f, 0.1f}};
    for (const glm::vec3& forward : forwards) {
        const glm::quat q = Rotation::LookRotation(forward);
        EXPECT_TRUE(IsFiniteUnit(q));
        EXPECT_TRUE(NearVec(Rotation::Forward(q), glm::normalize(forward)));
        // Up as close to +Y as possible: in the plane of forward and +Y, on the +Y side, and no roll.
        const glm::vec3 up = Rotation::Up(q);
        EXPECT_GT(up.y, 0.0f);
        // A level right vector is what rules out roll; the check on up alone would still allow a
        // tilt.
        EXPECT_NEAR(glm::dot(Rotation::Right(q), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(up, glm::normalize(forward)), 0.0f, 1e-5f);
    }
    const glm::quat sideways = Rotation::LookRotation({0, 0, 1}, {1, 0, 0});
    EXPECT_TRUE(NearVec(Rotation::Up(sideways), {1, 0, 0}));
    // This up hint is already perpendicular to forward, so it has to come back merely normalised,
    // which rolls the view by 45 degrees.
    const glm::quat tilted = Rotation::LookRotation({1, 0, 0}, {0, 1, 1});
    EXPECT_TRUE(NearVec(Rotation::Up(tilted), glm::normalize(glm::vec3(0, 1, 1))));
}

TEST(RotationTest, LookRotationMatchesEulerYaw) {
    EXPECT_TRUE(SameRotation(Rotation::LookRotation({1, 0, 0}), Euler::ToQuaternion({0, 90, 0})));
    EXPECT_TRUE(SameRotation(Rotation::LookRotation({0, 0, -1}), Euler::ToQuaternion({0, 180, 0})));
    // Forward drops one unit for each unit ahead, which is a pitch of 45 degrees; positive pitch
    // looks down.
    EXPECT_TRUE(SameRotation(Rotation::LookRotation({0, -1, 1}), Euler::ToQuaternion({45, 0, 0})));
}

TEST(RotationTest, LookRotationHandlesZeroAndParallelToUp) {
    EXPECT_TRUE(SameRotation(Rotation::LookRotation({0, 0, 0}), IDENTITY));
    // Forward lies along the default up, so their cross product is zero and cannot supply a right
    // vector. A fallback has to choose one.
    for (const glm::vec3& forward : {glm::vec3(0, 1, 0), glm::vec3(0, -2, 0)}) {
        const glm::quat q = Rotation::LookRotation(forward);
        EXPECT_TRUE(IsFiniteUnit(q));
        EXPECT_TRUE(NearVec(Rotation::Forward(q), glm::normalize(forward)));
        EXPECT_TRUE(NearVec(Rotation::Right(q), {1, 0, 0}));  // no roll: a pure pitch
    }
    // The same degenerate case with a caller's own up hint, which shows that the fallback cannot
    // depend on the +Y axis alone.
    const glm::quat backwards = Rotation::LookRotation({0, 0, -1}, {0, 0, 1});
    EXPECT_TRUE(IsFiniteUnit(backwards));
    EXPECT_TRUE(NearVec(Rotation::Forward(backwards), {0, 0, -1}));
    EXPECT_TRUE(IsFiniteUnit(Rotation::LookRotation({0, 0, 1}, {0, 0, 0})));
}

TEST(RotationTest, FromToRotationTakesOneDirectionToTheOther) {
    // The opposite pairs are the hard ones: the cross product vanishes and any perpendicular axis
    // would do, so one must be picked. The inputs are not all unit length, hence the normalising
    // in the check below.
    const glm::vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-2, 0, 0}},
                                  {{1, 2, 3}, {-3, 1, 0}}, {{0, 1, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, -1, 0}}};
    for (const auto& pair : pairs) {
        const glm::quat q = Rotation::FromToRotation(pair[0], pair[1]);
        EXPECT_TRUE(IsFiniteUnit(q));
        EXPECT_TRUE(NearVec(q * glm::normalize(pair[0]), glm::normalize(pair[1])));
    }
    // Of all the half turns that reverse forward, the one about the Y axis is expected.
    EXPECT_TRUE(
        SameRotation(Rotation::FromToRotation({0, 0, 1}, {0, 0, -1}), Euler::ToQuaternion({0, 180, 0})));
    EXPECT_TRUE(SameRotation(Rotation::FromToRotation({0, 0, 0}, {1, 0, 0}), IDENTITY));
}

TEST(RotationTest, NlerpTakesTheShortestPathAndClampsT) {
    const glm::quat ten = Rotation::AngleAxis(10, {0, 1, 0});
    const glm::quat tenNegated = -ten;  // the same rotation the long way round
    // The dot product with the identity is negative, so one side must be flipped before blending.
    // Halfway is then 5 degrees; without the flip the blend would go the long way round.
    const glm::quat half = Rotation::Nlerp(IDENTITY, tenNegated, 0.5f);
    EXPECT_TRUE(SameRotation(half, Rotation::AngleAxis(5, {0, 1, 0})));
    EXPECT_NEAR(Rotation::Angle(IDENTITY, half), 5.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(Rotation::Nlerp(IDENTITY, ten, 2.0f), ten));
    EXPECT_TRUE(SameRotation(Rotation::Nlerp(IDENTITY, ten, -1.0f), IDENTITY));
    EXPECT_NEAR(glm::length(Rotation::Nlerp(IDENTITY, ten, 0.3f)), 1.0f, 1e-6f);
}

TEST(RotationTest, SlerpBlendsByAngleAndClampsT) {
    const glm::quat ninety = Rotation::AngleAxis(90, {1, 0, 0});
    EXPECT_TRUE(SameRotation(Rotation::Slerp(IDENTITY, ninety, 0.5f), Rotation::AngleAxis(45, {1, 0, 0})));
    // The negated input is the same 90 degree turn, so a quarter of the way is still 22.5 degrees
    // along the short arc.
    EXPECT_TRUE(
        SameRotation(Rotation::Slerp(IDENTITY, -ninety, 0.25f), Rotation::AngleAxis(22.5f, {1, 0, 0})));
    EXPECT_TRUE(SameRotation(Rotation::Slerp(IDENTITY, ninety, 3.0f), ninety));
    EXPECT_TRUE(SameRotation(Rotation::Slerp(IDENTITY, ninety, -3.0f), IDENTITY));
    // With equal ends the angle between them is zero, and the plain slerp formula would divide by
    // its sine.
    EXPECT_TRUE(SameRotation(Rotation::Slerp(ninety, ninety, 0.5f), ninety));
}

TEST(RotationTest, AngleIsInDegreesAndIgnoresTheSign) {
    EXPECT_NEAR(Rotation::Angle(IDENTITY, Rotation::AngleAxis(30, {1, 0, 0})), 30.0f, 1e-3f);
    // A turn of 270 degrees is the same as 90 degrees the other way, and the smaller of the two is
    // reported.
    EXPECT_NEAR(Rotation::Angle(IDENTITY, Rotation::AngleAxis(270, {0, 1, 0})), 90.0f, 1e-3f);
    const glm::quat q = Euler::ToQuaternion({10, 20, 30});
    EXPECT_NEAR(Rotation::Angle(q, -q), 0.0f, 1e-3f);
    // The cosine of half this angle differs from 1 by about 4e-9, which float cannot hold, so an
    // arccosine of the dot product would return 0.
    EXPECT_NEAR(Rotation::Angle(q, q * Rotation::AngleAxis(0.01f, {0, 0, 1})), 0.01f, 1e-4f);
}

TEST(RotationTest, RotateTowardsStepsWithoutOvershoot) {
    const glm::quat target = Euler::ToQuaternion({20, 100, 0});
    const float total = Rotation::Angle(IDENTITY, target);
    glm::quat current = IDENTITY;
    float previous = total;
    int steps = 0;
    // The loop ends only when the measured angle is exactly zero; the cap of 100 steps keeps a
    // failure from running forever.
    while (Rotation::Angle(current, target) > 0.0f && steps < 100) {
        current = Rotation::RotateTowards(current, target, 7.0f);
        const float remaining = Rotation::Angle(current, target);
        EXPECT_LE(remaining, previous);
        // A full step closes 7 degrees, and the last one closes only what is left, which is why
        // the minimum is taken.
        EXPECT_NEAR(previous - remaining, std::min(7.0f, previous), 1e-2f);
        previous = remaining;
        ++steps;
    }
    EXPECT_EQ(steps, static_cast<int>(std::ceil(total / 7.0f)));
    // Compared component by component, so even the same rotation with its sign flipped would fail.
    EXPECT_EQ(current, target);  // the last step lands exactly on the target
    EXPECT_EQ(Rotation::RotateTowards(IDENTITY, target, 1000.0f), target);
}

TEST(RotationTest, RotateTowardsWithANegativeStepTurnsAwayUpToTheOpposite) {
    const glm::quat target = Rotation::AngleAxis(30, {0, 1, 0});
    // Stepping by -10 moves away from a target 30 degrees off, which leaves 40 degrees between
    // them.
    EXPECT_NEAR(Rotation::Angle(Rotation::RotateTowards(IDENTITY, target, -10.0f), target), 40.0f, 1e-2f);
    // The turn away stops at 180 degrees. Going further would start to approach the target again
    // from the other side.
    EXPECT_NEAR(Rotation::Angle(Rotation::RotateTowards(IDENTITY, target, -500.0f), target), 180.0f, 1e-2f);
}

}  // namespace
}  // namespace eng

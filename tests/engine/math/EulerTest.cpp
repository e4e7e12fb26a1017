/*
 * Checks the conversion between Euler angles in degrees and quaternions, in both directions. A few
 * hand-worked turns fix the axis conventions, and GLM's own matrix builder serves as an
 * independent reference for the order of rotation. The round trips then compare rotations rather
 * than angles, because several angle triples can describe one rotation. Individual angles are
 * compared only where the test can predict them, away from gimbal lock or exactly on it.
 */
#include "engine/math/Euler.h"

#include <gtest/gtest.h>

#include <glm/gtx/euler_angles.hpp>

#include "engine/math/Mathf.h"
#include "tests/engine/math/RotationExpect.h"

namespace eng {
namespace {

using eng::testing::NearVec;
using eng::testing::SameRotation;

// Mixes quarter turns, which hit the singular cases, with negative angles and ones beyond a full
// turn. The tests nest loops over this list, so one extra entry adds many combinations.
const float ANGLES[] = {0.0f, 45.0f, 90.0f, 180.0f, 270.0f, 359.5f, -30.0f, -90.0f, 12.5f, 725.0f};

TEST(EulerTest, KnownValuesFollowTheAxisConventions) {
    EXPECT_TRUE(
        NearVec(Euler::ToQuaternion({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));  // yaw: forward to right
    EXPECT_TRUE(
        NearVec(Euler::ToQuaternion({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}));  // pitch: forward down
    EXPECT_TRUE(
        NearVec(Euler::ToQuaternion({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0}));  // roll: right to up
    EXPECT_TRUE(SameRotation(Euler::ToQuaternion({0, 0, 0}), glm::quat(1, 0, 0, 0)));
}

TEST(EulerTest, ToQuaternionAppliesRollThenPitchThenYaw) {
    for (float x : ANGLES) {
        for (float y : ANGLES) {
            for (float z : ANGLES) {
                // The matrix is the product Y * X * Z, and the rightmost factor acts on a vector
                // first, so this is roll, then pitch, then yaw.
                const glm::mat3 reference =
                    glm::mat3(glm::eulerAngleYXZ(glm::radians(y), glm::radians(x), glm::radians(z)));
                EXPECT_TRUE(SameRotation(Euler::ToQuaternion({x, y, z}), glm::quat_cast(reference)))
                    << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(EulerTest, RoundTripGivesTheSameRotationWithAnglesInRange) {
    for (float x : ANGLES) {
        for (float y : ANGLES) {
            for (float z : ANGLES) {
                const glm::quat q = Euler::ToQuaternion({x, y, z});
                const glm::vec3 back = Euler::FromQuaternion(q);
                // The upper bound is exclusive: a full turn has to come back as 0, not 360.
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(back[i], 0.0f);
                    EXPECT_LT(back[i], 360.0f);
                }
                EXPECT_TRUE(SameRotation(Euler::ToQuaternion(back), q)) << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(EulerTest, AwayFromGimbalLockTheAnglesComeBackNormalised) {
    // Pitch stays strictly between -90 and 90. Outside that range the triple is ambiguous, for
    // example (180, 0, 0) is the same rotation as (0, 180, 180), so angles could not be compared
    // one by one.
    const float pitches[] = {0.0f, 30.0f, -45.0f, 60.0f, 89.0f, -89.0f};
    for (float x : pitches) {
        for (float y : ANGLES) {
            for (float z : ANGLES) {
                const glm::vec3 back = Euler::FromQuaternion(Euler::ToQuaternion({x, y, z}));
                // DeltaAngle compares modulo a full turn, so an input of -45 matches a returned
                // 315.
                EXPECT_NEAR(Mathf::DeltaAngle(back.x, x), 0.0f, 1e-2f) << x << ", " << y << ", " << z;
                EXPECT_NEAR(Mathf::DeltaAngle(back.y, y), 0.0f, 1e-2f) << x << ", " << y << ", " << z;
                EXPECT_NEAR(Mathf::DeltaAngle(back.z, z), 0.0f, 1e-2f) << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(EulerTest, NegativeInputsComeBackNormalised) {
    const glm::vec3 back = Euler::FromQuaternion(Euler::ToQuaternion({-30, -90, -10}));
    EXPECT_NEAR(back.x, 330.0f, 1e-3f);
    EXPECT_NEAR(back.y, 270.0f, 1e-3f);
    EXPECT_NEAR(back.z, 350.0f, 1e-3f);
}

TEST(EulerTest, GimbalLockPutsTheWholeTurnIntoYaw) {
    for (float pitch : {90.0f, -90.0f}) {
        for (float y : ANGLES) {
            for (float z : ANGLES) {
                // At these pitches yaw and roll turn about the same line, so only their
                // combination can be recovered. With yaw 45 and roll 12.5, pitch 90 comes back as
                // yaw 32.5 and pitch -90 as yaw 57.5, both with zero roll.
                const glm::quat q = Euler::ToQuaternion({pitch, y, z});
                const glm::vec3 back = Euler::FromQuaternion(q);
                EXPECT_NEAR(Mathf::DeltaAngle(back.x, pitch), 0.0f, 1e-2f);
                EXPECT_NEAR(Mathf::DeltaAngle(back.z, 0.0f), 0.0f, 1e-2f);
                EXPECT_TRUE(SameRotation(Euler::ToQuaternion(back), q)) << pitch << ", " << y << ", " << z;
            }
        }
    }
}

TEST(EulerTest, NearGimbalLockTheRotationSurvives) {
    // Pitches on both sides of the singularity. Yaw and roll are poorly determined this close to
    // it, so only the resulting rotation is compared.
    for (float pitch : {89.9f, 89.999f, 90.001f, 269.99f, -89.9999f}) {
        for (float y : ANGLES) {
            for (float z : ANGLES) {
                const glm::quat q = Euler::ToQuaternion({pitch, y, z});
                EXPECT_TRUE(SameRotation(Euler::ToQuaternion(Euler::FromQuaternion(q)), q))
                    << pitch << ", " << y << ", " << z;
            }
        }
    }
}

TEST(EulerTest, NormalizeDegreesWrapsIntoRange) {
    struct Row {
        float in, out;
    };
    const Row rows[] = {{0, 0},    {359.5f, 359.5f}, {360, 0}, {-30, 330},       {725, 5},
                        {-720, 0}, {-1e-7f, 0},      {90, 90}, {-360.5f, 359.5f}};
    for (const Row& row : rows) {
        // The row with -1e-7 is the delicate one: adding 360 to it rounds to exactly 360 in float,
        // which the exclusive upper bound rejects.
        const float normalised = Euler::NormalizeDegrees(row.in);
        EXPECT_NEAR(normalised, row.out, 1e-4f) << row.in;
        EXPECT_GE(normalised, 0.0f);
        EXPECT_LT(normalised, 360.0f);
    }
}

TEST(EulerTest, FromQuaternionAcceptsUnnormalisedQuaternions) {
    const glm::quat q = Euler::ToQuaternion({10, 20, 30});
    // Scaling a quaternion or flipping its sign leaves the rotation it stands for unchanged, so
    // the angles must not change either.
    EXPECT_TRUE(NearVec(Euler::FromQuaternion(q * 3.0f), Euler::FromQuaternion(q), 1e-3f));
    EXPECT_TRUE(NearVec(Euler::FromQuaternion(-q), Euler::FromQuaternion(q), 1e-3f));
}

}  // namespace
}  // namespace eng

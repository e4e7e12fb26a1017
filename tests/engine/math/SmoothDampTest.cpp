/*
 * Simulates smoothed motion at sixty steps a second and checks the path as well as the end point.
 * The caller owns the velocity: each step reads and updates it, so the same variable must be
 * passed from frame to frame. The scalar and the vector form must both close in on the target
 * without passing it, and a step of zero length must change nothing.
 */
#include "engine/math/SmoothDamp.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr float STEP_SECONDS = 1.0f / 60.0f;
constexpr float NO_SPEED_LIMIT = std::numeric_limits<float>::infinity();

TEST(SmoothDampTest, ConvergesWithoutOvershootAtSixtyHertz) {
    for (float smoothTime : {0.05f, 0.3f, 1.0f}) {
        for (float target : {10.0f, -4.0f}) {
            float value = 0.0f;
            float velocity = 0.0f;
            float previous = value;
            // Runs for eight smooth times, so 0.3 seconds gives about 144 frames, and the allowed
            // remaining error is the same for each smooth time.
            const int frames = static_cast<int>(std::ceil(8.0f * smoothTime / STEP_SECONDS));
            for (int frame = 0; frame < frames; ++frame) {
                value = SmoothDamp::Step(value, target, velocity, smoothTime, NO_SPEED_LIMIT, STEP_SECONDS);
                // Monotonic towards the target and never past it.
                EXPECT_GE((value - previous) * target, 0.0f) << smoothTime << " frame " << frame;
                // Multiplying by the target makes one check serve both signs: for target -4, a
                // value of -3 gives 12 <= 16, while -5 gives 20 and fails.
                EXPECT_LE(value * target, target * target) << smoothTime << " frame " << frame;
                previous = value;
            }
            EXPECT_NEAR(value, target, 1e-3f) << "smooth time " << smoothTime;
        }
    }
}

TEST(SmoothDampTest, MaxSpeedCapsTheSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        const float previous = value;
        value = SmoothDamp::Step(value, 100.0f, velocity, 0.2f, 2.0f, STEP_SECONDS);
        // The speed is measured from the actual movement, with one percent of slack for rounding.
        EXPECT_LE((value - previous) / STEP_SECONDS, 2.0f * 1.01f) << frame;
    }
    EXPECT_GT(value, 15.0f);  // it did travel, at close to the cap
    // Ten simulated seconds at a cap of 2 per second allow at most 20 units, far short of the
    // target at 100.
    EXPECT_LT(value, 20.0f + 1e-3f);
}

TEST(SmoothDampTest, ZeroDeltaKeepsTheStateAndTinySmoothTimeStaysFinite) {
    float velocity = 3.0f;
    // A velocity worked out as distance over elapsed time would divide by zero here, so both value
    // and velocity must pass through untouched.
    EXPECT_EQ(SmoothDamp::Step(1.0f, 5.0f, velocity, 0.3f, NO_SPEED_LIMIT, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);

    velocity = 0.0f;
    // A smooth time of zero would make a rate of 2 / smoothTime infinite, so it needs a lower
    // bound inside the step.
    const float value = SmoothDamp::Step(0.0f, 5.0f, velocity, 0.0f, NO_SPEED_LIMIT, STEP_SECONDS);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_LE(value, 5.0f);
}

TEST(SmoothDampTest, VectorFormConvergesAlongTheLine) {
    const glm::vec3 start(0, 0, 0);
    const glm::vec3 target(3, -4, 12);
    glm::vec3 value = start;
    glm::vec3 velocity(0.0f);
    const float smoothTime = 0.25f;
    const int frames = static_cast<int>(std::ceil(8.0f * smoothTime / STEP_SECONDS));
    float previousDistance = glm::length(target - value);
    for (int frame = 0; frame < frames; ++frame) {
        value = SmoothDamp::Step(value, target, velocity, smoothTime, NO_SPEED_LIMIT, STEP_SECONDS);
        const float distance = glm::length(target - value);
        // The distance may not grow, apart from a small allowance for rounding once the value has
        // nearly arrived.
        EXPECT_LE(distance, previousDistance + 1e-6f) << frame;
        // The dot product turns negative as soon as the value crosses the plane through the target
        // at right angles to the line of travel.
        EXPECT_GE(glm::dot(target - start, target - value), 0.0f) << frame;  // not past the target
        previousDistance = distance;
    }
    EXPECT_LT(glm::length(target - value), 1e-3f);

    glm::vec3 kept(1, 2, 3);
    // Exact equality is intended: a zero step returns the same vector, even this close to the
    // target and with a velocity that is not zero.
    EXPECT_EQ(SmoothDamp::Step(value, target, kept, smoothTime, NO_SPEED_LIMIT, 0.0f), value);
    EXPECT_EQ(kept, glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace eng

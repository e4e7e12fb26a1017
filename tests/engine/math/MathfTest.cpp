/*
 * Checks the scalar helpers for interpolation, stepping, wrapping and angles in degrees. Angle
 * helpers take the short way round, and their results may lie outside one turn.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(MathfTest, LerpsAndClamps) {
    EXPECT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Clamp01(7.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // The range is empty, so the usual division by its width would be 0 / 0; zero is expected
    // instead.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The smooth curve 3t^2 - 2t^3 gives 0.15625 at a quarter, so 1.5625 here, below the linear
    // 2.5.
    EXPECT_LT(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 4.0f), 10.0f);
}

TEST(MathfTest, MoveTowardsStopsOnTheTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The short way from 350 to 10 is +20, so the target is reached as 370 and is not wrapped back
    // to 10.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 370.0f);
}

TEST(MathfTest, RepeatAndPingPong) {
    struct Row {
        float t, length, repeat, pingPong;
    };
    // For t = -1 and length 3, Repeat gives -1 + 3 = 2, while PingPong reflects at zero and gives
    // 1.
    const Row rows[] = {{0, 3, 0, 0},  {1, 3, 1, 1},          {4, 3, 1, 2},
                        {-1, 3, 2, 1}, {7.5f, 3, 1.5f, 1.5f}, {6, 3, 0, 0}};
    for (const Row& row : rows) {
        EXPECT_NEAR(Mathf::Repeat(row.t, row.length), row.repeat, 1e-5f) << row.t;
        EXPECT_NEAR(Mathf::PingPong(row.t, row.length), row.pingPong, 1e-5f) << row.t;
    }
    // Adding 360 to this tiny negative number rounds to exactly 360 in float, which must not be
    // returned.
    EXPECT_LT(Mathf::Repeat(-1e-7f, 360.0f), 360.0f);
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedDifference) {
    struct Row {
        float current, target, delta;
    };
    // A half turn is equally short both ways; the rows settle the tie as +180, whichever direction
    // is asked for.
    const Row rows[] = {{0, 90, 90},    {0, 270, -90}, {0, 180, 180}, {180, 0, 180}, {350, 10, 20},
                        {10, 350, -20}, {-30, 30, 60}, {720, 721, 1}, {0, -180, 180}};
    for (const Row& row : rows) {
        EXPECT_NEAR(Mathf::DeltaAngle(row.current, row.target), row.delta, 1e-4f)
            << row.current << " -> " << row.target;
    }
}

TEST(MathfTest, LerpAngleGoesTheShortWayRound) {
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
}

TEST(MathfTest, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // The gap of 0.5 is small only relative to a million; the next line rejects a far smaller gap
    // of 0.001 near 1.
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

}  // namespace
}  // namespace eng

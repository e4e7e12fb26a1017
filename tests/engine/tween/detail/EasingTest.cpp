#include "engine/tween/detail/Easing.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace {

constexpr eng::EaseType FIRST = eng::EaseType::Unset;
constexpr eng::EaseType LAST = eng::EaseType::InOutBounce;

TEST(TweenEasing, EveryKindStartsAtZeroAndEndsExactlyAtOne) {
    for (int kind = static_cast<int>(FIRST); kind <= static_cast<int>(LAST); ++kind) {
        const eng::Easing easing(static_cast<eng::EaseType>(kind));
        SCOPED_TRACE(kind);
        EXPECT_EQ(easing.Evaluate(0.0f), 0.0f);
        EXPECT_EQ(easing.Evaluate(1.0f), 1.0f);
        // Progress outside [0, 1] is held at the ends.
        EXPECT_EQ(easing.Evaluate(-0.5f), 0.0f);
        EXPECT_EQ(easing.Evaluate(1.5f), 1.0f);
    }
}

TEST(TweenEasing, KindsFollowTheirCurves) {
    struct Row {
        eng::EaseType type;
        float progress;
        float fraction;
    };
    const Row rows[] = {
        {eng::EaseType::Linear, 0.3f, 0.3f},
        {eng::EaseType::InQuad, 0.5f, 0.25f},
        {eng::EaseType::OutQuad, 0.5f, 0.75f},
        {eng::EaseType::InOutQuad, 0.25f, 0.125f},
        {eng::EaseType::InCubic, 0.5f, 0.125f},
        {eng::EaseType::OutCubic, 0.5f, 0.875f},
        {eng::EaseType::InQuart, 0.5f, 0.0625f},
        {eng::EaseType::OutQuint, 0.5f, 0.96875f},
        {eng::EaseType::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {eng::EaseType::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(0.25f * 3.14159265f))},
        {eng::EaseType::InExpo, 0.5f, 0.03125f},
        {eng::EaseType::OutCirc, 0.5f, std::sqrt(0.75f)},
        {eng::EaseType::OutBounce, 0.5f, 0.765625f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_NEAR(eng::Easing(row.type).Evaluate(row.progress), row.fraction, 1e-5f);
    }
}

TEST(TweenEasing, DefaultAndUnsetAreOutQuad) {
    EXPECT_EQ(eng::Easing::DEFAULT, eng::EaseType::OutQuad);
    EXPECT_FLOAT_EQ(eng::Easing().Evaluate(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(eng::Easing(eng::EaseType::Unset).Evaluate(0.5f), 0.75f);
}

TEST(TweenEasing, CurveIsStretchedOverItsKeysAndReadAsIs) {
    // Keys from time 2 to 4: half way through the tween reads time 3.
    const eng::Easing rising(eng::AnimationCurve::Linear(2.0f, 0.0f, 4.0f, 2.0f));
    EXPECT_FLOAT_EQ(rising.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(rising.Evaluate(1.0f), 2.0f);  // a curve may end beyond the target
    const eng::Easing flat(eng::AnimationCurve::Constant(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(flat.Evaluate(1.0f), 0.0f);
}

TEST(TweenEasing, BlendLandsExactlyOnTheTarget) {
    // The plain sum misses the target by a rounding step for these values.
    const float one = 1.0f;
    ASSERT_NE(-2.9f + (0.7f - -2.9f) * one, 0.7f);
    EXPECT_EQ(eng::Easing::Blend(-2.9f, 0.7f, 1.0f), 0.7f);
    EXPECT_EQ(eng::Easing::Blend(glm::vec3(-2.9f), glm::vec3(1.0f / 3.0f), 1.0f), glm::vec3(1.0f / 3.0f));
    EXPECT_FLOAT_EQ(eng::Easing::Blend(1.0f, 3.0f, 0.25f), 1.5f);
}

}  // namespace

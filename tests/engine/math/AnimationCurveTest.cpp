#include "engine/math/AnimationCurve.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

TEST(AnimationCurveTest, PassesThroughItsKeysAndClampsOutside) {
    // Key fields are given in the order time, value, in-tangent, out-tangent. The tangents are
    // deliberately uneven, since they must not affect the value at a key itself.
    const AnimationCurve curve(
        {{0.0f, 1.0f, 0.0f, 2.0f}, {1.0f, 3.0f, -1.0f, 0.5f}, {4.0f, -2.0f, 1.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(4.0f), -2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(99.0f), -2.0f);
}

TEST(AnimationCurveTest, HermiteUsesOutThenInTangentScaledBySegmentLength) {
    // Slope-1 tangents over a two-second segment: a straight line.
    const AnimationCurve straight({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 2.0f, 1.0f, 0.0f}});
    EXPECT_NEAR(straight.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(straight.Evaluate(1.0f), 1.0f, 1e-6f);
    // Only the left key's out-tangent: h10(0.5) * length * slope = 0.125 * 1 * 2.
    const AnimationCurve bump({{0.0f, 0.0f, 99.0f, 2.0f}, {1.0f, 0.0f, 0.0f, 99.0f}});
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.25f, 1e-6f);
    // Only the right key's in-tangent: h11(0.5) * length * slope = -0.125 * 1 * 2.
    const AnimationCurve dip({{0.0f, 0.0f, 99.0f, 0.0f}, {1.0f, 0.0f, 2.0f, 99.0f}});
    EXPECT_NEAR(dip.Evaluate(0.5f), -0.25f, 1e-6f);
}

TEST(AnimationCurveTest, FactoryCurves) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    EXPECT_NEAR(linear.Evaluate(1.0f), 5.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(0.5f), 2.5f, 1e-5f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // With flat tangents at both ends the cubic is 3t^2 - 2t^3, which gives 0.15625 at t = 0.25
    // and, by symmetry, 0.84375 at t = 0.75.
    EXPECT_LT(ease.Evaluate(0.25f), 0.25f);
    EXPECT_GT(ease.Evaluate(0.75f), 0.75f);
    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 7.0f);
    EXPECT_FLOAT_EQ(constant.Evaluate(0.3f), 7.0f);
    // Start and end coincide here, so a slope taken as rise over run would be 0 / 0; the result
    // must still be the key's value.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1.0f, 4.0f, 1.0f, 4.0f).Evaluate(1.0f), 4.0f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // The tangents may be left out of a key. With one key there is no segment to interpolate, so
    // its value holds at all times.
    const AnimationCurve single({{2.0f, 6.0f}});
    EXPECT_EQ(single.Evaluate(-1.0f), 6.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 6.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 6.0f);
}

TEST(AnimationCurveTest, WrapModesMapTimesOutsideTheKeysOntoThem) {
    using Mode = CurveWrapMode;
    struct Row {
        Mode pre;
        Mode post;
        float time;
        float value;
    };
    // A straight line from (1, 0) to (3, 2): inside, the value is time - 1.
    const Row rows[] = {
        {Mode::Clamp, Mode::Clamp, -5.0f, 0.0f},
        {Mode::Clamp, Mode::Clamp, 10.0f, 2.0f},
        {Mode::Loop, Mode::Loop, 3.5f, 0.5f},
        {Mode::Loop, Mode::Loop, 5.0f, 0.0f},  // whole laps land on the first key
        {Mode::Loop, Mode::Loop, 3.0f, 2.0f},  // the last key itself is not wrapped
        {Mode::Loop, Mode::Loop, 0.5f, 1.5f},
        {Mode::Loop, Mode::Loop, -1.0f, 0.0f},
        {Mode::PingPong, Mode::PingPong, 3.5f, 1.5f},
        {Mode::PingPong, Mode::PingPong, 4.0f, 1.0f},
        {Mode::PingPong, Mode::PingPong, 5.0f, 0.0f},
        {Mode::PingPong, Mode::PingPong, 6.0f, 1.0f},
        {Mode::PingPong, Mode::PingPong, 0.5f, 0.5f},
        {Mode::PingPong, Mode::PingPong, -1.0f, 2.0f},
        // Each end follows its own mode.
        {Mode::Loop, Mode::Clamp, 0.5f, 1.5f},
        {Mode::Loop, Mode::Clamp, 3.5f, 2.0f},
        {Mode::Clamp, Mode::PingPong, 0.5f, 0.0f},
        {Mode::Clamp, Mode::PingPong, 3.5f, 1.5f},
    };
    for (const Row& row : rows) {
        AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
        curve.SetPreWrapMode(row.pre);
        curve.SetPostWrapMode(row.post);
        EXPECT_NEAR(curve.Evaluate(row.time), row.value, 1e-5f)
            << "pre " << static_cast<int>(row.pre) << " post " << static_cast<int>(row.post) << " at "
            << row.time;
    }
}

TEST(AnimationCurveTest, CurvesWithoutLengthDoNotWrap) {
    AnimationCurve single({{2.0f, 6.0f}});
    single.SetPreWrapMode(CurveWrapMode::Loop);
    single.SetPostWrapMode(CurveWrapMode::PingPong);
    EXPECT_EQ(single.Evaluate(-3.0f), 6.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 6.0f);
    // Two keys at the same time give a span of zero, and wrapping by it would be a division by
    // zero. Past the end the later key wins, hence 8 and not 4.
    AnimationCurve step({{1.0f, 4.0f}, {1.0f, 8.0f}});
    step.SetPostWrapMode(CurveWrapMode::Loop);
    EXPECT_EQ(step.Evaluate(5.0f), 8.0f);
    AnimationCurve looped = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    looped.SetPreWrapMode(CurveWrapMode::Loop);
    // NaN fails every ordered comparison, so it can slip past range checks into the key search.
    // The expected result is the first key's value.
    EXPECT_EQ(looped.Evaluate(std::nanf("")), 0.0f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    // Keys arrive unsorted through the constructor, and AddKey then inserts one in the middle and
    // one at the end, so both ways in must keep the order that evaluation relies on.
    AnimationCurve curve({{2.0f, 20.0f}, {0.0f, 0.0f}});
    curve.AddKey({1.0f, 10.0f});
    curve.AddKey({3.0f, 30.0f});
    ASSERT_EQ(curve.Keys().size(), 4u);
    for (std::size_t i = 0; i < curve.Keys().size(); ++i) {
        EXPECT_EQ(curve.Keys()[i].time, static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
}

TEST(AnimationCurveTest, ReadsAndWritesJson) {
    // The later key comes first in the text, so reading must sort as well; tangents that are
    // absent read as zero.
    const auto json =
        nlohmann::json::parse(R"([{"time": 1, "value": 5}, {"time": 0, "value": 0, "outTangent": 1}])");
    const AnimationCurve curve = AnimationCurve::FromJson(json);
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[0].inTangent, 0.0f);
    EXPECT_EQ(curve.Keys()[0].outTangent, 1.0f);
    EXPECT_EQ(curve.Keys()[1].value, 5.0f);
    const AnimationCurve again = AnimationCurve::FromJson(curve.ToJson());
    EXPECT_FLOAT_EQ(again.Evaluate(0.4f), curve.Evaluate(0.4f));
    EXPECT_TRUE(AnimationCurve::FromJson(nlohmann::json::array()).Keys().empty());

    // The object form carries wrap modes beside the keys, while the plain array form has keys
    // alone. A mode left out falls back to Clamp.
    const auto wrapping = AnimationCurve::FromJson(nlohmann::json::parse(
        R"({"keys": [{"time": 0, "value": 0}, {"time": 2, "value": 4}], "postWrapMode": "pingPong"})"));
    EXPECT_EQ(wrapping.PreWrapMode(), CurveWrapMode::Clamp);
    EXPECT_EQ(wrapping.PostWrapMode(), CurveWrapMode::PingPong);
    EXPECT_EQ(wrapping.Keys().size(), 2u);
    const auto wrappingAgain = AnimationCurve::FromJson(wrapping.ToJson());
    EXPECT_EQ(wrappingAgain.PostWrapMode(), CurveWrapMode::PingPong);
    EXPECT_EQ(wrappingAgain.Keys().size(), 2u);
    // Time 3 is one second past the last key, so PingPong reflects it to time 1 in both curves.
    EXPECT_EQ(wrappingAgain.Evaluate(3.0f), wrapping.Evaluate(3.0f));
}

TEST(AnimationCurveTest, BadJsonNamesWhatIsWrong) {
    struct Row {
        const char* json;
        const char* fragment;
    };
    // Each row pairs faulty input with a fragment the message must contain. Matching only a
    // fragment leaves the rest of the wording free to change.
    const Row rows[] = {
        {R"({"time": 0})", "array"},
        {R"([{"time": 0, "value": 1}, 3])", "key 1"},
        {R"([{"time": 0}])", "\"value\""},
        {R"([{"value": 0}])", "\"time\""},
        {R"([{"time": "soon", "value": 0}])", "\"time\" must be a number"},
        {R"([{"time": 0, "value": true}])", "\"value\" must be a number"},
        {R"([{"time": 0, "value": 0, "intangent": 1}])", "unknown field \"intangent\""},
        {R"({"keys": [], "postWrapMode": "bounce"})", "\"postWrapMode\" must be"},
        {R"({"keys": [], "preWrapMode": 1})", "\"preWrapMode\" must be"},
        {R"({"keys": [], "postWrap": "loop"})", "unknown field \"postWrap\""},
        {R"({"keys": {"time": 0}})", "\"keys\" must be an array"},
    };
    for (const Row& row : rows) {
        try {
            // Each row has to be well-formed JSON: a parse error from nlohmann is not a
            // std::invalid_argument, so it would escape the catch below instead of being matched.
            AnimationCurve::FromJson(nlohmann::json::parse(row.json));
            ADD_FAILURE() << "no error for " << row.json;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(row.fragment), std::string::npos)
                << row.json << " gave: " << error.what();
        }
    }
}

}  // namespace
}  // namespace eng

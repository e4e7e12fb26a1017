#include "engine/core/Random.h"

#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace eng {
namespace {

// Mixes four kinds of draw from one stream, 200 values in all, so a change in how much any of them
// consumes shifts those that follow. Seeding inside makes each call independent.
std::vector<float> Draw(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
        values.push_back(Random::Value());
        values.push_back(Random::Range(-5.0f, 5.0f));
        values.push_back(static_cast<float>(Random::Range(0, 1000)));
        values.push_back(Random::InsideUnitSphere().x);
    }
    return values;
}

// One draw a coordinate, z first: a build that evaluated the three draws of one expression in
// another order would play another match from the same seed.
TEST(RandomTest, PointsDrawTheirCoordinatesInAFixedOrder) {
    Random::InitState(11);
    std::vector<float> draws;
    for (int i = 0; i < 300; ++i)
        draws.push_back(Random::Range(-1.0f, 1.0f));
    Random::InitState(11);
    size_t at = 0;
    for (int point = 0; point < 20; ++point) {
        const glm::vec3 p = Random::InsideUnitSphere();
        // Rejected tries used three draws each; find the accepted one.
        while (glm::vec3(draws[at + 2], draws[at + 1], draws[at]) != p) {
            at += 3;
            ASSERT_LT(at + 2, draws.size());
        }
        at += 3;
    }
    const glm::vec2 q = Random::InsideUnitCircle();
    bool found = false;
    for (; at + 1 < draws.size() && !found; at += 2)
        found = glm::vec2(draws[at + 1], draws[at]) == q;
    EXPECT_TRUE(found);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draw(42), Draw(42));
    EXPECT_NE(Draw(42), Draw(43));
    Random::InitState(7);
    EXPECT_EQ(Random::Seed(), 7u);
}

TEST(RandomTest, ValueIsTheEnginesRawOutputConvertedByUs) {
    // std::mt19937's first output for its default seed 5489 is fixed by the standard; pinning our own
    // conversion of it keeps sequences equal across standard libraries.
    Random::InitState(5489u);
    // The shift keeps the top 24 bits, which a float holds exactly. Dividing by 2^24 - 1 lets the
    // largest output reach 1.0 itself.
    EXPECT_EQ(Random::Value(), static_cast<float>(3499211612u >> 8) / 16777215.0f);
    EXPECT_EQ(Random::DEFAULT_SEED, 5489u);
}

TEST(RandomTest, ValueAndFloatRangeStayWithinTheirBounds) {
    Random::InitState(1);
    for (int i = 0; i < 10000; ++i) {
        const float value = Random::Value();
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        const float ranged = Random::Range(-2.5f, 7.0f);
        EXPECT_GE(ranged, -2.5f);
        EXPECT_LE(ranged, 7.0f);
        // Reversed bounds are accepted and mean the same interval.
        const float swapped = Random::Range(3.0f, 1.0f);
        EXPECT_GE(swapped, 1.0f);
        EXPECT_LE(swapped, 3.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, IntRangeExcludesTheMaximum) {
    Random::InitState(2);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int value = Random::Range(-1, 3);
        EXPECT_GE(value, -1);
        EXPECT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(9, 10), 9);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, PointsInAndOnTheUnitShapes) {
    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-6f);
        EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-5f);
        EXPECT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
    }
}

}  // namespace
}  // namespace eng

/*
 * Checks the text form of floats: the exact spelling for chosen values, then that parsing the text
 * gives back the same float.
 */
#include "engine/math/FloatText.h"

#include <charconv>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

using eng::FloatText;

TEST(FloatTextTest, WritesTheShortestTextOfEachValue) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* text;
    } rows[] = {
        {7.5f, "7.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {-2.25f, "-2.25"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {1e10f, "1e+10"},
        {1.5e-7f, "1.5e-07"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {INF, "Infinity"},
        {-INF, "-Infinity"},
    };
    // Negative zero loses its sign, and the non-finite values are spelled as words.
    for (const auto& row : rows) {
        EXPECT_EQ(FloatText::Shortest(row.value), row.text) << row.text;
    }
}

TEST(FloatTextTest, ReadsBackAsTheSameFloat) {
    // These need many digits or sit at the limits of the type. The literal 16777217 has no exact
    // float and is already rounded to 16777216 here.
    const float values[] = {0.1f + 0.2f,
                            1.0f / 3.0f,
                            16777217.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::min()};
    for (const float value : values) {
        const std::string text = FloatText::Shortest(value);
        float back = 0.0f;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ec, std::errc()) << text;
        // from_chars stops at the first character it cannot use and still reports success, so the
        // end pointer must be checked too.
        EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
        EXPECT_EQ(back, value) << text;
    }
}

}  // namespace

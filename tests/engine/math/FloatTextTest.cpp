#include "engine/math/FloatText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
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

// The text is built from printf and strtof so that every build writes the same; it must still be
// exactly what the standard library's shortest form gives, over floats of every size and the
// powers of two, where the shortest decimal may lie on the far side of the float.
TEST(FloatTextTest, MatchesTheStandardShortestFormOverManyFloats) {
    std::mt19937 bits(20240521u);
    const auto expectSame = [](float value) {
        std::array<char, 32> buffer{};
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
        const std::string expected = value == 0.0f ? "0" : std::string(buffer.data(), end);
        const std::string text = FloatText::Shortest(value);
        EXPECT_EQ(text, expected) << std::hexfloat << value;
        return text == expected;
    };
    int failures = 0;
    for (int i = 0; i < 1'000'000 && failures < 10; ++i) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(bits()));
        if (std::isfinite(value))
            failures += expectSame(value) ? 0 : 1;
    }
    for (int exponent = -149; exponent <= 127 && failures < 10; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        for (const float value : {power, std::nextafter(power, 0.0f), std::nextafter(power, 1e38f)})
            failures += expectSame(value) ? 0 : 1;
    }
}

}  // namespace

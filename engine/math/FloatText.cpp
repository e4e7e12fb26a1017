#include "engine/math/FloatText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace eng {

std::string FloatText::Shortest(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0.0f) {
        return "0";
    }
    // Enough for the longest shortest form of a float, "-1.17549435e-38".
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace eng

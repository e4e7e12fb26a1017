#include "game/foundation/MoneyConverter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr double WHOLE_TOLERANCE = 0.0001;

// Fixed notation with a point and no group separators: the program never leaves the C locale.
std::string Fixed(double value, int decimals) {
    std::array<char, 64> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    return std::string(buffer.data(), static_cast<size_t>(std::max(length, 0)));
}

}  // namespace

std::string MoneyConverter::CurrencyConvert(float cash) {
    const double amount = cash;
    // The whole thousands in the amount's common logarithm, counted by comparison with the exact
    // powers of a thousand rather than by log10, whose last bit differs between maths libraries.
    // Amounts below a thousand, negative ones included, stay in the first group.
    int groups = 0;
    double groupSize = 1.0;
    while (static_cast<size_t>(groups) + 1 < s_suffixes.size() && amount >= groupSize * 1000.0) {
        groupSize *= 1000.0;
        ++groups;
    }
    const double value = amount / groupSize;
    // Truncated in double rather than int, so that no amount can overflow the conversion; adding
    // zero makes the whole part of a tiny negative amount (and of -0) a plain 0, as an int would be.
    const double whole = std::trunc(value) + 0.0;
    const std::string number = std::abs(whole - value) < WHOLE_TOLERANCE ? Fixed(whole, 0) : Fixed(value, 1);
    s_text = number + s_suffixes[static_cast<size_t>(groups)];
    return s_text;
}

}  // namespace game

#include "game/foundation/MoneyConverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

namespace {

constexpr double ZERO_AMOUNT = 0.001;
constexpr double WHOLE_TOLERANCE = 0.0001;

// Fixed notation with a point and no group separators, whatever the locale.
std::string Fixed(double value, int decimals) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string MoneyConverter::CurrencyConvert(float cash) {
    const double amount = cash;
    int groups = 0;
    // Amounts near zero, and negative ones (which have no logarithm), stay in the first group.
    if (amount >= ZERO_AMOUNT) {
        const double lastGroup = static_cast<double>(s_suffixes.size() - 1);
        groups = static_cast<int>(std::min(std::trunc(std::log10(amount) / 3.0), lastGroup));
        groups = std::max(groups, 0);
    }
    const double value = amount / std::pow(10.0, 3 * groups);
    // Truncated in double rather than int, so that no amount can overflow the conversion; adding
    // zero makes the whole part of a tiny negative amount (and of -0) a plain 0, as an int would be.
    const double whole = std::trunc(value) + 0.0;
    const std::string number = std::abs(whole - value) < WHOLE_TOLERANCE ? Fixed(whole, 0) : Fixed(value, 1);
    s_text = number + s_suffixes[static_cast<size_t>(groups)];
    return s_text;
}

}  // namespace game

#pragma once

#include <array>
#include <string>

namespace game {

// Short currency text for coin counters and prices: one decimal at most, with a suffix per
// group of three digits ("k", "M", "G"); whole values are written without decimals.
class MoneyConverter {
public:
    MoneyConverter() = delete;

    // 1500 -> "1.5k", 1000 -> "1k", 1001 -> "1.0k", 999.95 -> "1000.0", -1500 -> "-1500".
    // Amounts of 10^12 and more keep the "G" suffix (4.398e12 -> "4398.0G"). The result is also
    // kept in s_text.
    static std::string CurrencyConvert(float cash);

private:
    static inline const std::array<std::string, 4> s_suffixes{"", "k", "M", "G"};
    static inline std::string s_text;  // the last result
};

}  // namespace game

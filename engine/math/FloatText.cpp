#include "engine/math/FloatText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace eng {

namespace {

// The digits (no leading or trailing zeros) and decimal exponent of the shortest decimal that
// reads back as `value` (positive, finite), the nearest of them when several have as few digits:
// the same choice std::to_chars makes, from printf and strtof alone, which every C library rounds
// correctly, so the text is the same in every build.
struct Decimal {
    std::array<char, 12> digits{};
    int count = 0;
    int exponent = 0;  // of the first digit
};

// value's nearest decimal of `precision` significant digits, as printf's %e gives it.
Decimal Nearest(float value, int precision) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.*e", precision - 1, static_cast<double>(value));
    Decimal d;
    const char* c = text.data();
    for (; *c != 'e'; ++c) {
        if (*c != '.')
            d.digits[static_cast<size_t>(d.count++)] = *c;
    }
    d.exponent = std::atoi(c + 1);
    return d;
}

float ReadBack(const Decimal& d) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "0.%.*se%d", d.count, d.digits.data(), d.exponent + 1);
    return std::strtof(text.data(), nullptr);
}

// The same digits one unit higher or lower in the last place (a carry or borrow may change the
// exponent); none when that would leave no digits.
bool Step(Decimal& d, int direction) {
    int i = d.count - 1;
    if (direction > 0) {
        for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i)
            d.digits[static_cast<size_t>(i)] = '0';
        if (i < 0) {
            d.digits[0] = '1';
            std::fill(d.digits.begin() + 1, d.digits.begin() + d.count, '0');
            ++d.exponent;
            return true;
        }
        ++d.digits[static_cast<size_t>(i)];
        return true;
    }
    for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '0'; --i)
        d.digits[static_cast<size_t>(i)] = '9';
    if (i < 0)
        return false;
    --d.digits[static_cast<size_t>(i)];
    if (d.digits[0] == '0') {
        if (d.count == 1)
            return false;
        std::copy(d.digits.begin() + 1, d.digits.begin() + d.count, d.digits.begin());
        d.digits[static_cast<size_t>(d.count - 1)] = '9';
        --d.exponent;
    }
    return true;
}

Decimal Shortest(float value) {
    for (int precision = 1;; ++precision) {
        Decimal d = Nearest(value, precision);
        if (ReadBack(d) == value)
            return d;
        // Next to a power of two the float's lower neighbour is half as far as its upper one, so
        // the nearest decimal may fall outside while its neighbour on the far side reads back.
        Decimal other = d;
        const int direction = static_cast<double>(ReadBack(d)) < static_cast<double>(value) ? 1 : -1;
        if (Step(other, direction) && ReadBack(other) == value)
            return other;
    }
}

}  // namespace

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
    Decimal d = eng::Shortest(std::abs(value));
    while (d.count > 1 && d.digits[static_cast<size_t>(d.count - 1)] == '0')
        --d.count;
    const std::string_view digits(d.digits.data(), static_cast<size_t>(d.count));
    const int e = d.exponent;

    // Plain notation unless the scientific one is shorter, as std::to_chars chooses.
    std::string plain;
    if (e >= 0) {
        if (d.count <= e + 1) {
            // A whole number is written with all its digits, not the shortest ones and zeros:
            // 94338416, not 94338420, as std::to_chars writes it. Its length is the same.
            std::array<char, 48> whole{};
            std::snprintf(whole.data(), whole.size(), "%.0f", static_cast<double>(std::abs(value)));
            plain = whole.data();
        } else {
            plain = std::string(digits.substr(0, static_cast<size_t>(e + 1))) + "." +
                    std::string(digits.substr(static_cast<size_t>(e + 1)));
        }
    } else {
        plain = "0.";
        plain.append(static_cast<size_t>(-e - 1), '0');
        plain += digits;
    }
    std::string scientific(digits.substr(0, 1));
    if (d.count > 1) {
        scientific += '.';
        scientific += digits.substr(1);
    }
    // Room for any int, though a float's exponent has two digits.
    std::array<char, 16> exponent{};
    std::snprintf(exponent.data(), exponent.size(), "e%c%02d", e < 0 ? '-' : '+', std::abs(e));
    scientific += exponent.data();

    const std::string sign = value < 0 ? "-" : "";
    return sign + (scientific.size() < plain.size() ? scientific : plain);
}

}  // namespace eng

#pragma once

#include <string>

namespace eng {

// Floats as the game writes them in log lines and on labels.
class FloatText {
public:
    // The shortest text that reads back as the same float, with a point whatever the locale:
    // 7.5 -> "7.5", 1 -> "1", 0.1f -> "0.1", 1e10f -> "1e+10". Negative zero gives "0", since a
    // "-0" on a price or in a log line only looks like a fault; NaN gives "NaN" and the infinities
    // "Infinity" and "-Infinity".
    static std::string Shortest(float value);
};

}  // namespace eng

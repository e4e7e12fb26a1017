/*
 * Computes a range's width and random draws from it; with ends 1 and 3, RandomInt gives 1 or 2,
 * and 3 only when exactly 3 is drawn.
 */
#include "game/foundation/MinMaxValue.h"

#include "engine/core/Random.h"

namespace game {

float MinMaxValue::RangeBetweenMaxAndMin() {
    if (_rangeBetweenMaxAndMin <= 0.0f)
        _rangeBetweenMaxAndMin = maxVal - minVal;
    return _rangeBetweenMaxAndMin;
}

float MinMaxValue::RandomFloat() const {
    return eng::Random::Range(minVal, maxVal);
}

int MinMaxValue::RandomInt() const {
    return static_cast<int>(RandomFloat());
}

}  // namespace game

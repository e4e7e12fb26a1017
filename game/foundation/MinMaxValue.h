#pragma once

namespace game {

// A float range set in the scene, with random draws from it.
class MinMaxValue {
public:
    float minVal = 0.0f;
    float maxVal = 0.0f;

    MinMaxValue() = default;
    MinMaxValue(float minValue, float maxValue) : minVal(minValue), maxVal(maxValue) {}

    // maxVal - minVal, cached at the first get: later changes of the ends do not show until the
    // range is set again. A cache of 0 or below is computed again at every get.
    float RangeBetweenMaxAndMin();
    void SetRangeBetweenMaxAndMin(float range) { _rangeBetweenMaxAndMin = range; }
    // maxVal - minVal, never cached.
    float Difference() const { return maxVal - minVal; }
    // Uniform in [minVal, maxVal], both ends included (the engine's random generator).
    float RandomFloat() const;
    // RandomFloat truncated toward zero: maxVal itself comes up only on an exact draw.
    int RandomInt() const;

private:
    float _rangeBetweenMaxAndMin = 0.0f;
};

}  // namespace game

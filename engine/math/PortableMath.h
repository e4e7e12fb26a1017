#pragma once

namespace eng {

// The transcendental functions a match's course depends on, giving the same bits in every build:
// the platforms' maths libraries differ in the last bit of sin, cos and atan2 on a few inputs in a
// hundred, which is enough for the same seed to play a different match on a phone's browser than
// on the desktop. Built from + - * / and sqrt alone, which IEEE arithmetic rounds the same way
// everywhere; within an ulp or two of the correctly rounded result (the float ones usually equal
// it). Angles in radians; arguments of the sines and cosines are reduced accurately up to about
// 1e6 in magnitude, and stay deterministic beyond.
class PortableMath {
public:
    static double Sin(double radians);
    static double Cos(double radians);
    static double Atan2(double y, double x);

    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    static float Atan2(float y, float x);
    // NaN outside [-1, 1], as the maths library gives.
    static float Asin(float value);
    static float Acos(float value);
    // 2^x, and the base-2 logarithm (NaN below 0, -infinity at 0).
    static float Exp2(float x);
    static float Log2(float value);
};

}  // namespace eng

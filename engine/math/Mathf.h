#pragma once

namespace eng {

// Scalar helpers for game code. Angles are in degrees.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float DEG_TO_RAD = PI / 180.0f;
    static constexpr float RAD_TO_DEG = 180.0f / PI;

    static float Clamp(float value, float min, float max);
    static float Clamp01(float value);
    // a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float v);
    // Moves current towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    // Like MoveTowards, but for angles in degrees, taking the shortest way round; the result
    // continues from current (not wrapped into [0, 360)).
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // t wrapped into [0, length) (also for negative t); 0 when length is not positive.
    static float Repeat(float t, float length);
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Lerp of angles in degrees along the shortest way round, t clamped to [0, 1]: the result is
    // a + DeltaAngle(a, b) * t, continuing from a (not wrapped; Euler::NormalizeDegrees wraps it).
    static float LerpAngle(float a, float b, float t);
    // True when a and b differ by no more than a tiny, magnitude-relative tolerance.
    static bool Approximately(float a, float b);
    // Hermite ease between from and to, t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);
    // t bounced back and forth in [0, length]; 0 when length is not positive.
    static float PingPong(float t, float length);
};

}  // namespace eng

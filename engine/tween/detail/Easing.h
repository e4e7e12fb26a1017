#pragma once

#include <variant>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/EaseType.h"

namespace eng {

// How a tween's progress turns into the fraction of the way it has travelled: a kind of ease or
// a designer's curve. The default is out-quad.
class Easing {
public:
    static constexpr EaseType DEFAULT = EaseType::OutQuad;

    Easing() = default;
    // Unset stands for the default kind.
    explicit Easing(EaseType type);
    // The curve is stretched over the tween: progress 0 reads its first key's time, progress 1
    // its last key's, and the value read is the fraction travelled (1 is the target).
    explicit Easing(AnimationCurve curve);

    // The fraction travelled at `progress` (clamped to [0, 1]). A kind gives exactly 0 at 0 and
    // exactly 1 at 1, so a finished tween lands on its target; a curve gives what it holds.
    float Evaluate(float progress) const;

    // from + (to - from) * fraction, but `to` itself at a fraction of exactly 1: the sum could
    // miss the target by a rounding step.
    template <class T>
    static T Blend(const T& from, const T& to, float fraction) {
        return fraction == 1.0f ? to : from + (to - from) * fraction;
    }

private:
    std::variant<EaseType, AnimationCurve> _ease = DEFAULT;
};

}  // namespace eng

#include "engine/tween/detail/Easing.h"

#include <algorithm>
#include <utility>

#include <tweeny/easing.h>

namespace eng {
namespace {

template <class Curve>
float Run(const Curve& curve, float progress) {
    return curve.run(progress, 0.0f, 1.0f);
}

float EvaluateKind(EaseType type, float progress) {
    using E = tweeny::easing;
    switch (type) {
        case EaseType::Linear:
            return Run(E::linear, progress);
        case EaseType::InSine:
            return Run(E::sinusoidalIn, progress);
        case EaseType::OutSine:
            return Run(E::sinusoidalOut, progress);
        case EaseType::InOutSine:
            return Run(E::sinusoidalInOut, progress);
        case EaseType::InQuad:
            return Run(E::quadraticIn, progress);
        case EaseType::Unset:
        case EaseType::OutQuad:
            return Run(E::quadraticOut, progress);
        case EaseType::InOutQuad:
            return Run(E::quadraticInOut, progress);
        case EaseType::InCubic:
            return Run(E::cubicIn, progress);
        case EaseType::OutCubic:
            return Run(E::cubicOut, progress);
        case EaseType::InOutCubic:
            return Run(E::cubicInOut, progress);
        case EaseType::InQuart:
            return Run(E::quarticIn, progress);
        case EaseType::OutQuart:
            return Run(E::quarticOut, progress);
        case EaseType::InOutQuart:
            return Run(E::quarticInOut, progress);
        case EaseType::InQuint:
            return Run(E::quinticIn, progress);
        case EaseType::OutQuint:
            return Run(E::quinticOut, progress);
        case EaseType::InOutQuint:
            return Run(E::quinticInOut, progress);
        case EaseType::InExpo:
            return Run(E::exponentialIn, progress);
        case EaseType::OutExpo:
            return Run(E::exponentialOut, progress);
        case EaseType::InOutExpo:
            return Run(E::exponentialInOut, progress);
        case EaseType::InCirc:
            return Run(E::circularIn, progress);
        case EaseType::OutCirc:
            return Run(E::circularOut, progress);
        case EaseType::InOutCirc:
            return Run(E::circularInOut, progress);
        case EaseType::InElastic:
            return Run(E::elasticIn, progress);
        case EaseType::OutElastic:
            return Run(E::elasticOut, progress);
        case EaseType::InOutElastic:
            return Run(E::elasticInOut, progress);
        case EaseType::InBack:
            return Run(E::backIn, progress);
        case EaseType::OutBack:
            return Run(E::backOut, progress);
        case EaseType::InOutBack:
            return Run(E::backInOut, progress);
        case EaseType::InBounce:
            return Run(E::bounceIn, progress);
        case EaseType::OutBounce:
            return Run(E::bounceOut, progress);
        case EaseType::InOutBounce:
            return Run(E::bounceInOut, progress);
    }
    // Only a value outside the enumeration gets here.
    return Run(E::quadraticOut, progress);
}

float EvaluateCurve(const AnimationCurve& curve, float progress) {
    if (curve.Keys().empty())
        return curve.Evaluate(progress);
    const float first = curve.Keys().front().time;
    const float last = curve.Keys().back().time;
    return curve.Evaluate(first + (last - first) * progress);
}

}  // namespace

Easing::Easing(EaseType type) : _ease(type) {}

Easing::Easing(AnimationCurve curve) : _ease(std::move(curve)) {}

float Easing::Evaluate(float progress) const {
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (const auto* curve = std::get_if<AnimationCurve>(&_ease))
        return EvaluateCurve(*curve, progress);
    // Some of the curves (the exponential ones) stop a hair short of their ends.
    if (progress == 0.0f)
        return 0.0f;
    if (progress == 1.0f)
        return 1.0f;
    return EvaluateKind(std::get<EaseType>(_ease), progress);
}

}  // namespace eng

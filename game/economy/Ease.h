#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/EaseType.h"

namespace eng {
class Tween;
}

namespace game {

// A cost (or any value) as a function of a level, read from a designer's curve; the ease kind
// shapes tweens only. A record whose cost should follow a kind's shape draws that shape as its
// curve (a quadratic rise is two keys with matching slopes).
class Ease {
public:
    // The curve at `val` when UseCustom; otherwise -1, with an error line, whatever the kind.
    float ApplyValue(float val) const;
    static float ApplyValue(float val, const Ease& easeData);
    // Gives the tween this curve when UseCustom, else this kind; returns the same tween.
    eng::Tween& ApplyEase(eng::Tween& t) const;
    static eng::Tween& ApplyEase(eng::Tween& t, const Ease& easeData);

    // {"baseEase": "InQuad", "customEase": [keys], "UseCustom": false}; every field optional.
    // Throws std::invalid_argument naming a field that is wrong.
    static Ease FromJson(const nlohmann::json& data);

    eng::EaseType baseEase = eng::EaseType::Unset;
    eng::AnimationCurve customEase = eng::AnimationCurve::Constant(0.0f, 10.0f, 0.0f);
    bool UseCustom = false;
};

}  // namespace game

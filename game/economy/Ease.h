#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/EaseType.h"

namespace eng {
class Tween;
}

namespace game {

// A cost (or any value) as a function of a level: a designer's curve, or an ease kind.
//
// With UseCustom the curve is read at the level. Otherwise the ease kind shapes the rise
// between the curve's first and last keys: a level at or before the first key costs the first
// key's value, one at or after the last key the last key's value, and in between the kind's
// fraction of the way. With neither a custom curve nor a kind the value is an error, -1.
class Ease {
public:
    // The value at `val`; -1, with an error line, when neither the curve nor a kind is chosen.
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

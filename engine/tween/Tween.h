#pragma once

#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/TweenControls.h"

namespace eng {

class PropertyTweenState;

// A handle to a tween made by Tweens (a move, jump, shake, float or delayed call). The default
// handle refers to nothing.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;

    // The ease it follows; out-quad unless set.
    Tween& SetEase(EaseType type);
    // A curve as the ease, stretched over the tween; its value is the fraction travelled.
    Tween& SetEase(const AnimationCurve& curve);
    // True: the values it writes are rounded to whole numbers.
    Tween& SetSnapping(bool snapping);

private:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(const std::shared_ptr<PropertyTweenState>& state);
    std::shared_ptr<PropertyTweenState> Property() const;
};

}  // namespace eng

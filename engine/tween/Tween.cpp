#include "engine/tween/Tween.h"

#include "engine/tween/detail/PropertyTweenState.h"

namespace eng {

Tween::Tween(const std::shared_ptr<PropertyTweenState>& state) : TweenControls(state) {}

Tween& Tween::SetEase(EaseType type) {
    if (const auto state = Property())
        state->SetEasing(Easing(type));
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (const auto state = Property())
        state->SetEasing(Easing(curve));
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (const auto state = Property())
        state->SetSnapping(snapping);
    return *this;
}

// Every Tween handle is made over a PropertyTweenState.
std::shared_ptr<PropertyTweenState> Tween::Property() const {
    // The cast is not checked at run time; it relies on the constructor accepting nothing but a
    // PropertyTweenState. A null pointer stays null.
    return std::static_pointer_cast<PropertyTweenState>(State());
}

}  // namespace eng

#include "engine/tween/detail/FloatTarget.h"

#include <cmath>
#include <utility>

#include "engine/tween/detail/Easing.h"

namespace eng {

FloatTarget::FloatTarget(float from, float to, std::function<void(float)> onValue)
    : _from(from), _to(to), _onValue(std::move(onValue)) {}

void FloatTarget::Apply(float /*progress*/, float eased, bool snapping) {
    const float value = Easing::Blend(_from, _to, eased);
    if (_onValue)
        _onValue(snapping ? std::round(value) : value);
}

}  // namespace eng

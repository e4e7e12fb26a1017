#pragma once

#include <functional>

#include "engine/tween/detail/ITweenTarget.h"

namespace eng {

// A float carried from one value to another and handed to a callback at every step. It has no
// object of its own; link the tween to one (Tween::SetLink) when the callback reaches into it.
class FloatTarget : public ITweenTarget {
public:
    FloatTarget(float from, float to, std::function<void(float)> onValue);

    bool IsAlive() const override { return true; }
    void Begin() override {}
    void Apply(float progress, float eased, bool snapping) override;

private:
    float _from;
    float _to;
    std::function<void(float)> _onValue;
};

}  // namespace eng

#pragma once

namespace eng {

// What a tween drives: a node's position, a rotation, a value handed to a callback. The tween
// asks it to take its start values when it starts and then to show each step.
class ITweenTarget {
public:
    virtual ~ITweenTarget() = default;

    // False once the object it drives has been destroyed; the tween then stops quietly.
    virtual bool IsAlive() const = 0;
    // Takes the start values; called once, when the tween starts (after its delay).
    virtual void Begin() = 0;
    // Shows the tween at `progress` (time over duration, in [0, 1]) with `eased` the fraction
    // travelled; `snapping` rounds the values written to whole numbers.
    virtual void Apply(float progress, float eased, bool snapping) = 0;
};

}  // namespace eng

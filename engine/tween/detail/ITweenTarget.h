#pragma once

#include <cstddef>

#include "engine/tween/detail/TweenBlocks.h"

namespace eng {

// What a tween drives: a node's position, a rotation, a value handed to a callback. The tween
// asks it to take its start values when it starts and then to show each step.
class ITweenTarget {
public:
    virtual ~ITweenTarget() = default;

    // Targets live in the tweens' blocks, as their states do.
    static void* operator new(std::size_t bytes) { return TweenBlocks::Pool().Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept {
        TweenBlocks::Pool().Deallocate(block, bytes);
    }

    // False once the object it drives has been destroyed; the tween then stops quietly.
    virtual bool IsAlive() const = 0;
    // Takes the start values; called once, when the tween starts (after its delay).
    virtual void Begin() = 0;
    // Shows the tween at `progress` (time over duration, in [0, 1]) with `eased` the fraction
    // travelled; `snapping` rounds the values written to whole numbers.
    virtual void Apply(float progress, float eased, bool snapping) = 0;
};

}  // namespace eng

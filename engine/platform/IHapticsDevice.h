#pragma once

#include "engine/platform/HapticKind.h"

namespace eng {

// Where haptic feedback goes: a controller's rumble in the backend, a recorder by default.
class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;
    // Plays one feedback of `kind` now; must not block.
    virtual void Play(HapticKind kind) = 0;
};

}  // namespace eng

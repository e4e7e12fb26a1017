#pragma once

#include "engine/platform/IHapticsDevice.h"

namespace backend {

// Haptic feedback as the phone's vibration, through the browser (navigator.vibrate, where the
// browser has it), unless the player turned vibration off on the page.
class BrowserHaptics : public eng::IHapticsDevice {
public:
    void Play(eng::HapticKind kind) override;
};

}  // namespace backend

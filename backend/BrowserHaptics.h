#pragma once

#include "engine/platform/IHapticsDevice.h"

namespace backend {

// Haptic feedback as the phone's vibration, through the browser (navigator.vibrate, where the
// browser has it). The engine's haptics switch (the player's vibration setting) comes first.
class BrowserHaptics : public eng::IHapticsDevice {
public:
    void Play(eng::HapticKind kind) override;
};

}  // namespace backend

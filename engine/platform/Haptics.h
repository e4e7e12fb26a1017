#pragma once

#include <memory>
#include <vector>

#include "engine/core/RunEvent.h"
#include "engine/platform/HapticKind.h"
#include "engine/platform/IHapticsDevice.h"
#include "engine/platform/RecordingHapticsDevice.h"

namespace eng {

// Haptic feedback. Requests go to the installed device; until one is installed (and again
// after Engine::Reset) that is a RecordingHapticsDevice, which tests read through Recorded().
// Switched off, requests go nowhere.
class Haptics {
public:
    // Raised for each feedback that reaches the device: what the player feels.
    static inline RunEvent<void(HapticKind)> onPlayed;

    // Plays one feedback of `kind` on the installed device; nothing while switched off.
    static void Play(HapticKind kind);
    static bool Enabled();
    // Kept for the run; Engine::Reset switches haptics on again.
    static void SetEnabled(bool enabled);
    // Installs the device that receives every later request; null installs a fresh recorder.
    static void SetDevice(std::unique_ptr<IHapticsDevice> device);

    // The requests the recorder received, oldest first; empty while another device is installed.
    static const std::vector<HapticRecord>& Recorded();
    static void ClearRecorded();
};

}  // namespace eng

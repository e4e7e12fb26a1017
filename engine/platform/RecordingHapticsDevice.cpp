/*
 * Appends each request with the current frame number, playing nothing.
 */
#include "engine/platform/RecordingHapticsDevice.h"

#include "engine/core/Time.h"

namespace eng {

void RecordingHapticsDevice::Play(HapticKind kind) {
    _records.push_back({kind, Time::FrameCount()});
}

}  // namespace eng

#include "engine/platform/Haptics.h"

#include "engine/core/detail/EngineContext.h"

namespace eng {
namespace {

// A fresh run starts with a fresh recorder.
struct HapticsState {
    std::unique_ptr<IHapticsDevice> device = std::make_unique<RecordingHapticsDevice>();
    bool enabled = true;
};

HapticsState& State() {
    return EngineContext::Run<HapticsState>();
}

}  // namespace

void Haptics::Play(HapticKind kind) {
    if (!State().enabled)
        return;
    State().device->Play(kind);
    onPlayed.Invoke(kind);
}

bool Haptics::Enabled() {
    return State().enabled;
}

void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

void Haptics::SetDevice(std::unique_ptr<IHapticsDevice> device) {
    State().device = device ? std::move(device) : std::make_unique<RecordingHapticsDevice>();
}

// The reference points into the installed recorder, so SetDevice ends its life.
const std::vector<HapticRecord>& Haptics::Recorded() {
    static const std::vector<HapticRecord> s_none;
    const auto* recorder = dynamic_cast<const RecordingHapticsDevice*>(State().device.get());
    return recorder ? recorder->Records() : s_none;
}

void Haptics::ClearRecorded() {
    if (auto* recorder = dynamic_cast<RecordingHapticsDevice*>(State().device.get()))
        recorder->Clear();
}

}  // namespace eng

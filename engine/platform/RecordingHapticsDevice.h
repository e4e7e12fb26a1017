#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/IHapticsDevice.h"

namespace eng {

struct HapticRecord {
    HapticKind kind;
    int64_t frame;  // Time::FrameCount when it played
};

// The default haptics device: plays nothing and remembers every request, in order.
class RecordingHapticsDevice : public IHapticsDevice {
public:
    void Play(HapticKind kind) override;

    const std::vector<HapticRecord>& Records() const { return _records; }
    void Clear() { _records.clear(); }

private:
    std::vector<HapticRecord> _records;
};

}  // namespace eng

#pragma once

#include "engine/audio/IAudioMixer.h"

namespace eng {

// The mixer of headless runs and tests: silent, but playback positions move on exactly as they
// would with sound, and clips that do not loop end.
class HeadlessMixer : public IAudioMixer {
public:
    void Mix(const std::vector<Ref<AudioSource>>& playing, double unscaledSeconds) override;
};

}  // namespace eng

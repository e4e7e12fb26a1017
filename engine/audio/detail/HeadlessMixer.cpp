#include "engine/audio/detail/HeadlessMixer.h"

#include "engine/audio/AudioSource.h"

namespace eng {

void HeadlessMixer::Mix(const std::vector<Ref<AudioSource>>& playing, double unscaledSeconds) {
    for (const Ref<AudioSource>& source : playing) {
        if (AudioSource* live = source.Get())
            live->Advance(unscaledSeconds);
    }
}

}  // namespace eng

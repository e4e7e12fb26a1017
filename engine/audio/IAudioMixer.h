#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class AudioSource;

// Turns the playing sources into sound. The audio system calls it once a frame, after the
// frame's destroys, with the sources that are playing; the mixer plays the next `unscaledSeconds`
// of each and moves each one on by that much (AudioSource::Advance).
class IAudioMixer {
public:
    virtual ~IAudioMixer() = default;
    virtual void Mix(const std::vector<Ref<AudioSource>>& playing, double unscaledSeconds) = 0;
};

}  // namespace eng

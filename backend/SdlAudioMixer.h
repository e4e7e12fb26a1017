#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/IAudioMixer.h"

namespace backend {

// Plays the engine's sources through an SDL audio device: each frame it mixes the frame's length
// of every playing source (volume, pitch, looping) into a stereo buffer and queues it. Without a
// device (none, or SDL refused), or while the audio system is muted, it stays silent but keeps
// playback moving, as the headless mixer does.
class SdlAudioMixer : public eng::IAudioMixer {
public:
    static constexpr int SAMPLE_RATE = 44100;

    SdlAudioMixer();
    ~SdlAudioMixer() override;
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    bool HasDevice() const { return _device != 0; }

    void Mix(const std::vector<eng::Ref<eng::AudioSource>>& playing, double unscaledSeconds) override;

private:
    uint32_t _device = 0;
    double _owedFrames = 0.0;    // the fraction of a sample frame carried to the next mix
    std::vector<float> _buffer;  // interleaved stereo; reused every frame
};

}  // namespace backend

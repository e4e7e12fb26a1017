#include "backend/SdlAudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace backend {
namespace {

constexpr int CHANNELS = 2;
// Sound is queued a frame at a time; this much is kept ahead so that an uneven frame does not
// starve the device, and anything beyond the ceiling (after a stall) is dropped.
constexpr double LEAD_SECONDS = 0.05;
constexpr double CEILING_SECONDS = 0.25;

// Rounds down to whole sample frames before scaling to bytes: 0.05 seconds is 2205 frames, or
// 17640 bytes.
size_t BytesFor(double seconds) {
    return static_cast<size_t>(seconds * SdlAudioMixer::SAMPLE_RATE) * CHANNELS * sizeof(float);
}

// Adds `frames` of `source` from its current position to `out`, resampled to the device rate.
void MixSource(const eng::AudioSource& source, size_t frames, float* out) {
    const eng::Ref<eng::AudioClip> clip = source.Clip();
    if (!clip || clip->Frames() == 0)
        return;
    const std::vector<float>& samples = clip->Samples();
    const int channels = clip->Channels();
    const double clipFrames = static_cast<double>(clip->Frames());
    // Clip frames passed per output frame: a 22050 Hz clip at pitch 1 moves by 0.5, so every
    // second output frame is interpolated halfway between two samples.
    const double step = static_cast<double>(clip->SampleRate()) * source.Pitch() / SdlAudioMixer::SAMPLE_RATE;
    double position = static_cast<double>(source.Time()) * clip->SampleRate();
    for (size_t frame = 0; frame < frames; ++frame, position += step) {
        if (position >= clipFrames) {
            if (!source.Loop())
                break;
            position = std::fmod(position, clipFrames);
        }
        const auto index = static_cast<size_t>(position);
        // The last frame blends with itself. The check for an empty clip above keeps this
        // subtraction from wrapping around.
        const size_t next = std::min(index + 1, clip->Frames() - 1);
        const auto blend = static_cast<float>(position - static_cast<double>(index));
        for (int channel = 0; channel < CHANNELS; ++channel) {
            // A mono clip feeds both outputs from its one channel.
            const int from = std::min(channel, channels - 1);
            const float a = samples[index * channels + from];
            const float b = samples[next * channels + from];
            out[frame * CHANNELS + channel] += (a + (b - a) * blend) * source.Volume();
        }
    }
}

}  // namespace

SdlAudioMixer::SdlAudioMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::Log::Warning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = CHANNELS;
    wanted.samples = 512;
    // A null callback selects the queueing mode SDL_QueueAudio needs, and allowing no changes
    // makes SDL convert to the device's format itself.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device == 0) {
        eng::Log::Warning(std::string("No sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioMixer::~SdlAudioMixer() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioMixer::Mix(const std::vector<eng::Ref<eng::AudioSource>>& playing, double unscaledSeconds) {
    if (_device != 0) {
        _owedFrames += unscaledSeconds * SAMPLE_RATE;
        const auto frames = static_cast<size_t>(_owedFrames);
        _owedFrames -= static_cast<double>(frames);
        const size_t queued = SDL_GetQueuedAudioSize(_device);
        size_t silentFrames = 0;
        if (queued > BytesFor(CEILING_SECONDS))
            SDL_ClearQueuedAudio(_device);
        else if (queued < BytesFor(LEAD_SECONDS))
            silentFrames = static_cast<size_t>(LEAD_SECONDS * SAMPLE_RATE);
        _buffer.assign((silentFrames + frames) * CHANNELS, 0.0f);
        if (!eng::Engine::System<eng::AudioSystem>().Muted()) {
            for (const eng::Ref<eng::AudioSource>& source : playing) {
                if (source)
                    MixSource(*source, frames, _buffer.data() + silentFrames * CHANNELS);
            }
        }
        for (float& sample : _buffer)
            sample = std::clamp(sample, -1.0f, 1.0f);
        SDL_QueueAudio(_device, _buffer.data(), static_cast<Uint32>(_buffer.size() * sizeof(float)));
    }
    for (const eng::Ref<eng::AudioSource>& source : playing) {
        if (source)
            source->Advance(unscaledSeconds);
    }
}

}  // namespace backend

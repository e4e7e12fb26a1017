#pragma once

#include <memory>
#include <vector>

#include "engine/audio/IAudioMixer.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {

class AudioSource;

// Keeps the playing sources and hands them to the mixer at the end of every frame. Reach it
// with Engine::System<AudioSystem>(); its mixer is a HeadlessMixer until the backend sets one.
// Muting silences the mixer's output; sources still play on (their positions advance), so a
// muted game behaves exactly as a loud one.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();

    // Raised each time a source starts a play while sound is on: what the player hears, as it
    // begins. Not raised while muted.
    Event<void(const AudioSource&)> onPlayed;

    bool Muted() const { return _muted; }
    // Kept for the run; Engine::Reset makes the system anew, unmuted.
    void SetMuted(bool muted) { _muted = muted; }

    // Installs the mixer for every later frame; null installs a HeadlessMixer.
    void SetMixer(std::unique_ptr<IAudioMixer> mixer);
    IAudioMixer& Mixer() const { return *_mixer; }

    // Called by a source each time it starts a play; sources that stop drop out by themselves.
    void AddPlaying(AudioSource& source);

    void OnFrameEnd() override;

private:
    std::unique_ptr<IAudioMixer> _mixer;
    std::vector<Ref<AudioSource>> _playing;
    bool _muted = false;
};

}  // namespace eng

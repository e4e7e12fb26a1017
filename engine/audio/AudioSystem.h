#pragma once

#include <memory>
#include <vector>

#include "engine/audio/IAudioMixer.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace eng {

class AudioSource;

// Keeps the playing sources and hands them to the mixer at the end of every frame. Reach it
// with Engine::System<AudioSystem>(); its mixer is a HeadlessMixer until the backend sets one.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();

    // Installs the mixer for every later frame; null installs a HeadlessMixer.
    void SetMixer(std::unique_ptr<IAudioMixer> mixer);
    IAudioMixer& Mixer() const { return *_mixer; }

    // Called by a source when it starts playing; sources that stop drop out by themselves.
    void AddPlaying(AudioSource& source);

    void OnFrameEnd() override;

private:
    std::unique_ptr<IAudioMixer> _mixer;
    std::vector<Ref<AudioSource>> _playing;
};

}  // namespace eng

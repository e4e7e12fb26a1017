#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/HeadlessMixer.h"
#include "engine/core/Time.h"

namespace eng {

AudioSystem::AudioSystem() : _mixer(std::make_unique<HeadlessMixer>()) {}

void AudioSystem::SetMixer(std::unique_ptr<IAudioMixer> mixer) {
    _mixer = mixer ? std::move(mixer) : std::make_unique<HeadlessMixer>();
}

void AudioSystem::AddPlaying(AudioSource& source) {
    const Ref<AudioSource> ref(source);
    if (std::find(_playing.begin(), _playing.end(), ref) == _playing.end())
        _playing.push_back(ref);
    if (!_muted)
        onPlayed.Invoke(source);
}

void AudioSystem::OnFrameEnd() {
    std::erase_if(_playing, [](const Ref<AudioSource>& source) { return !source || !source->IsPlaying(); });
    _mixer->Mix(_playing, Time::UnscaledDeltaTime());
}

}  // namespace eng

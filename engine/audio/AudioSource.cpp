/*
 * Tracks where a source is in its clip; the sound itself is left to the mixer. Play sets a flag
 * and registers with the AudioSystem, whose mixer then calls Advance each frame until the clip
 * ends or Stop clears the flag. Stop does not unregister: the system drops sources that no longer
 * report playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

AudioSource::AudioSource(AudioSourceSettings settings)
    : _clip(std::move(settings.clip)), _loop(settings.loop), _playOnAwake(settings.playOnAwake) {
    // The setters give both fields their first values, so the clamps hold from the start.
    SetVolume(settings.volume);
    SetPitch(settings.pitch);
}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::max(pitch, 0.0f);
}

void AudioSource::Play() {
    if (!_clip) {
        Log::Warning("AudioSource on '" + Name() + "' has no clip to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + Name() + "' cannot play while it is not active and enabled");
        return;
    }
    _playing = true;
    Engine::System<AudioSystem>().AddPlaying(*this);
}

void AudioSource::Stop() {
    _playing = false;
    _positionSeconds = 0;
}

bool AudioSource::IsPlaying() const {
    return _playing && _clip;
}

void AudioSource::SetTime(float seconds) {
    const double length = _clip ? _clip->LengthSeconds() : 0.0;
    _positionSeconds = std::clamp(static_cast<double>(seconds), 0.0, length);
}

void AudioSource::Advance(double unscaledSeconds) {
    if (!IsPlaying())
        return;
    const double length = _clip->LengthSeconds();
    _positionSeconds += unscaledSeconds * _pitch;
    if (_positionSeconds < length)
        return;
    // The overshoot is kept so that loops stay in time: 2.2 s into a 2 s clip becomes 0.2 s. An
    // empty clip would make fmod return NaN, hence the test for length > 0.
    if (_loop && length > 0) {
        _positionSeconds = std::fmod(_positionSeconds, length);
    } else {
        Stop();
    }
}

void AudioSource::OnEnable() {
    if (_playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace eng

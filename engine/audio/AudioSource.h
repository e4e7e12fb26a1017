#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

struct AudioSourceSettings {
    Ref<AudioClip> clip;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // playback speed; 1 is the clip as recorded
    bool loop = false;
    bool playOnAwake = false;  // play whenever the source is enabled
};

// Plays a clip. Playback runs on unscaled time (a frozen game still sounds) and is moved on by
// the audio system's mixer at the end of each frame. Disabling the source stops it.
class AudioSource : public Component {
public:
    explicit AudioSource(AudioSourceSettings settings = {});

    // Absent when none is set or when the clip has been destroyed.
    Ref<AudioClip> Clip() const { return _clip; }
    // Stops playback and rewinds.
    void SetClip(Ref<AudioClip> clip);
    float Volume() const { return _volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    // Values below 0 are treated as 0.
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

    // Plays from the current position, cutting off a play that is running. Without a clip, or
    // while the source is not active and enabled, it logs a warning and does nothing.
    void Play();
    // Stops and rewinds to the start.
    void Stop();
    bool IsPlaying() const;

    // The playback position in seconds.
    float Time() const { return static_cast<float>(_positionSeconds); }
    // Moves the playback position, clamped to the clip; 0 without a clip.
    void SetTime(float seconds);

    // For mixers: moves the position on by `unscaledSeconds` of real time times the pitch,
    // wrapping a looping clip and stopping (rewound) at the end of any other.
    void Advance(double unscaledSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<AudioClip> _clip;
    float _volume;
    float _pitch;
    bool _loop;
    bool _playOnAwake;
    bool _playing = false;
    double _positionSeconds = 0;
};

}  // namespace eng

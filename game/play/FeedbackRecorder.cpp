#include "game/play/FeedbackRecorder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Haptics.h"
#include "game/play/Transcript.h"

namespace game {

void FeedbackRecorder::OnEnable() {
    if (!_transcript)
        return;
    _soundToken = eng::Engine::System<eng::AudioSystem>().onPlayed.Add([this](const eng::AudioSource& source) {
        _transcript->Write("sound",
                           {{"clip", source.Clip()->Name()}, {"volume", Transcript::Number(source.Volume())}});
    });
    _hapticToken = eng::Haptics::onPlayed.Add(
        [this](eng::HapticKind kind) { _transcript->Write("haptic", {{"kind", eng::HapticKindName(kind)}}); });
}

void FeedbackRecorder::OnDisable() {
    if (_soundToken)
        eng::Engine::System<eng::AudioSystem>().onPlayed.Remove(*_soundToken);
    if (_hapticToken)
        eng::Haptics::onPlayed.Remove(*_hapticToken);
    _soundToken.reset();
    _hapticToken.reset();
}

}  // namespace game

#include "game/play/FeedbackRecorder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Haptics.h"
#include "game/play/Transcript.h"
#include "game/settings/PlayerSettings.h"

namespace game {

void FeedbackRecorder::OnEnable() {
    if (!_transcript)
        return;
    _soundToken =
        eng::Engine::System<eng::AudioSystem>().onPlayed.Add([this](const eng::AudioSource& source) {
            _transcript->Write(
                "sound", {{"clip", source.Clip()->Name()}, {"volume", Transcript::Number(source.Volume())}});
        });
    _hapticToken = eng::Haptics::onPlayed.Add([this](eng::HapticKind kind) {
        _transcript->Write("haptic", {{"kind", eng::HapticKindName(kind)}});
    });
    _settingToken = PlayerSettings::onChanged.Add([this](const std::string& name, bool on) {
        _transcript->Write("setting", {{"name", name}, {"value", on}});
    });
}

void FeedbackRecorder::OnDisable() {
    if (_soundToken)
        eng::Engine::System<eng::AudioSystem>().onPlayed.Remove(*_soundToken);
    if (_hapticToken)
        eng::Haptics::onPlayed.Remove(*_hapticToken);
    if (_settingToken)
        PlayerSettings::onChanged.Remove(*_settingToken);
    _soundToken.reset();
    _settingToken.reset();
    _hapticToken.reset();
}

}  // namespace game

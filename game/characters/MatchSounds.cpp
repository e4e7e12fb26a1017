#include "game/characters/MatchSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/WinLoseManager.h"

namespace game {

void MatchSounds::OnStart() {
    _source = GetSceneObject().AddComponent<eng::AudioSource>();
    _jingleSource = GetSceneObject().AddComponent<eng::AudioSource>();
    _hit = eng::Resources::Load<eng::AudioClip>("HitSound");
    _knockOut = eng::Resources::Load<eng::AudioClip>("KnockOutSound");
    _win = eng::Resources::Load<eng::AudioClip>("WinSound");
    _lose = eng::Resources::Load<eng::AudioClip>("LoseSound");
    const eng::Scene& scene = GetSceneObject().GetScene();
    for (const eng::Ref<BrickManager>& stack : scene.FindObjectsOfType<BrickManager>())
        _watched.push_back({stack, stack->CurrentBrickCount()});
    _outcome = scene.FindObjectOfType<WinLoseManager>();
    if (_outcome)
        _outcomeToken = _outcome->onDecided.Add(
            [this](bool won) { Play(_jingleSource.Get(), won ? _win : _lose, 1.0f); });
}

void MatchSounds::OnDestroy() {
    if (_outcome && _outcomeToken)
        _outcome->onDecided.Remove(*_outcomeToken);
}

void MatchSounds::OnUpdate() {
    for (Watched& watched : _watched) {
        if (!watched.stack)
            continue;
        const int count = watched.stack->CurrentBrickCount();
        if (count < watched.count) {
            const float volume = watched.stack->IsPlayer() ? 1.0f : RIVAL_VOLUME;
            Play(_source.Get(), count == 0 ? _knockOut : _hit, volume);
        }
        watched.count = count;
    }
}

void MatchSounds::Play(eng::AudioSource* source, const eng::Ref<eng::AudioClip>& clip, float volume) {
    if (!clip || !source)
        return;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->Play();
}

}  // namespace game

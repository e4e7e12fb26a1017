/*
 * Derives the sound effects by polling. OnStart records each stack's column count and the current
 * state, and OnUpdate compares these with fresh values, so a difference between two frames is what
 * triggers Play. All effects go through one AudioSource that OnStart adds to this object.
 */
#include "game/characters/MatchSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/bricks/BrickManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameStates.h"

namespace game {

void MatchSounds::OnStart() {
    _source = GetSceneObject().AddComponent<eng::AudioSource>();
    _hit = eng::Resources::Load<eng::AudioClip>("HitSound");
    _knockOut = eng::Resources::Load<eng::AudioClip>("KnockOutSound");
    _win = eng::Resources::Load<eng::AudioClip>("WinSound");
    _lose = eng::Resources::Load<eng::AudioClip>("LoseSound");
    const eng::Scene& scene = GetSceneObject().GetScene();
    // The counts taken here are the baseline, so columns already present cause no sound. Stacks
    // created later are not in the list.
    for (const eng::Ref<BrickManager>& stack : scene.FindObjectsOfType<BrickManager>())
        _watched.push_back({stack, stack->CurrentBrickCount()});
    _states = scene.FindObjectOfType<GameStateManager>();
    if (_states)
        _lastState = _states->CurrentState();
}

void MatchSounds::OnUpdate() {
    for (Watched& watched : _watched) {
        if (!watched.stack)
            continue;
        const int count = watched.stack->CurrentBrickCount();
        // A drop from 5 to 3 plays one hit, a drop from 3 to 0 plays the knock-out alone, and a
        // rise is silent.
        if (count < watched.count) {
            const float volume = watched.stack->IsPlayer() ? 1.0f : RIVAL_VOLUME;
            Play(count == 0 ? _knockOut : _hit, volume);
        }
        // Stored after rises too, so the next loss is measured against the latest count.
        watched.count = count;
    }
    if (!_states)
        return;
    const eng::Ref<GameState> state = _states->CurrentState();
    if (state == _lastState)
        return;
    // Remembered before the type tests, so a jingle plays once when its state is entered and not
    // on every frame spent in it.
    _lastState = state;
    if (state.As<GameState03_1Win>())
        Play(_win, 1.0f);
    else if (state.As<GameState03_0Lose>())
        Play(_lose, 1.0f);
}

void MatchSounds::Play(const eng::Ref<eng::AudioClip>& clip, float volume) {
    if (!clip || !_source)
        return;
    _source->SetClip(clip);
    _source->SetVolume(volume);
    _source->Play();
}

}  // namespace game

#include "game/characters/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "game/bricks/BrickManager.h"

namespace game {

void SoundManager::SubscribeEvent() {
    BaseComponent::SubscribeEvent();
    _brickManager->onBrickCollected.Add(this, &SoundManager::OnBrickCollected);
}

void SoundManager::UnsubscribeEvent() {
    BaseComponent::UnsubscribeEvent();
    // A stack destroyed before this component has nothing left to leave.
    if (_brickManager)
        _brickManager->onBrickCollected.Remove(this, &SoundManager::OnBrickCollected);
}

void SoundManager::OnBrickCollected() {
    eng::AudioSource& source = *_audioSource;
    // Without a clip the source's own warning says what is missing.
    const eng::Ref<eng::AudioClip> clip = source.Clip();
    source.SetTime(clip ? static_cast<float>(clip->LengthSeconds() * 0.5) : 0.0f);
    source.Play();
}

}  // namespace game

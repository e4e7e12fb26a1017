#pragma once

#include <utility>

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class AudioSource;
}

namespace game {

class BrickManager;

// Plays the collect sound whenever its character's stack collects a brick, from the middle of
// the clip: quick collections restart it there, cutting off the play still running.
class SoundManager : public BaseComponent {
public:
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

    // Scene references; an absent stack is a scene error when the component is enabled.
    void SetAudioSource(eng::Ref<eng::AudioSource> source) { _audioSource = std::move(source); }
    void SetBrickManager(eng::Ref<BrickManager> manager) { _brickManager = std::move(manager); }

private:
    void OnBrickCollected();

    eng::Ref<eng::AudioSource> _audioSource;
    eng::Ref<BrickManager> _brickManager;
};

}  // namespace game

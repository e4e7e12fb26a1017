#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace game {

class BrickManager;
class GameState;
class GameStateManager;

// The match's sound effects beside the collect sound: a thud when a stack loses columns, a
// falling sweep when it loses its last one, and a jingle when the win or the lose state begins.
// The clips are the data assets "HitSound", "KnockOutSound", "WinSound" and "LoseSound" (tones
// made in code); a missing one stays silent. From its first frame on it watches every stack of
// its scene and the scene's state machine, once a frame.
class MatchSounds : public eng::Component {
public:
    static constexpr float RIVAL_VOLUME = 0.45f;  // a rival's hits, beside the player's 1

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    struct Watched {
        eng::Ref<BrickManager> stack;
        int count = 0;
    };

    void Play(const eng::Ref<eng::AudioClip>& clip, float volume);

    std::vector<Watched> _watched;
    eng::Ref<GameStateManager> _states;
    eng::Ref<GameState> _lastState;
    eng::Ref<eng::AudioSource> _source;
    eng::Ref<eng::AudioClip> _hit;
    eng::Ref<eng::AudioClip> _knockOut;
    eng::Ref<eng::AudioClip> _win;
    eng::Ref<eng::AudioClip> _lose;
};

}  // namespace game

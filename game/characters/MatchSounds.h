#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace game {

class BrickManager;
class WinLoseManager;

// The match's sound effects beside the collect sound: a thud when a stack loses columns, a
// falling sweep when it loses its last one, and a jingle the moment the match is decided, won
// or lost. The clips are the data assets "HitSound", "KnockOutSound", "WinSound" and
// "LoseSound" (tones made in code); a missing one stays silent. From its first frame on it
// watches every stack of its scene once a frame, and hears the scene's outcome.
class MatchSounds : public eng::Component {
public:
    static constexpr float RIVAL_VOLUME = 0.45f;  // a rival's hits, beside the player's 1

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Watched {
        eng::Ref<BrickManager> stack;
        int count = 0;
    };

    static void Play(eng::AudioSource* source, const eng::Ref<eng::AudioClip>& clip, float volume);

    std::vector<Watched> _watched;
    eng::Ref<WinLoseManager> _outcome;  // absent in a scene without one
    std::optional<uint64_t> _outcomeToken;
    eng::Ref<eng::AudioSource> _source;
    // Apart from the hits', so the knock-out that decides a match does not cut its jingle.
    eng::Ref<eng::AudioSource> _jingleSource;
    eng::Ref<eng::AudioClip> _hit;
    eng::Ref<eng::AudioClip> _knockOut;
    eng::Ref<eng::AudioClip> _win;
    eng::Ref<eng::AudioClip> _lose;
};

}  // namespace game

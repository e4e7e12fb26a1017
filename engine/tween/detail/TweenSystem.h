#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/detail/TweenState.h"

namespace eng {

// Plays every tween, sequence and delayed call in the frame's tween phase, after the routines.
// Made on first use (Engine::System); Engine::Reset destroys it with everything it holds.
class TweenSystem : public EngineSystem {
public:
    // Takes a new tween or sequence; it plays from the next frame's tween phase on.
    void Add(std::shared_ptr<TweenState> state);
    // Kills every active tween and sequence with `id`, those inside sequences included;
    // returns how many.
    int Kill(int id, bool complete);
    // Active tweens and sequences it plays itself (steps of sequences not counted).
    int ActiveCount() const;

    void OnAfterRoutines() override;

private:
    std::vector<std::shared_ptr<TweenState>> _tweens;
    std::vector<std::shared_ptr<TweenState>> _walk;  // the frame's copy of _tweens
};

}  // namespace eng

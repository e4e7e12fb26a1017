#include "engine/tween/detail/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace eng {
namespace {

bool IsPlayedHere(const TweenState& state) {
    return state.IsActive() && !state.IsNested();
}

}  // namespace

void TweenSystem::Add(std::shared_ptr<TweenState> state) {
    _tweens.push_back(std::move(state));
}

int TweenSystem::Kill(int id, bool complete) {
    int killed = 0;
    // A copy: completion callbacks may start or kill tweens.
    const std::vector<std::shared_ptr<TweenState>> tweens = _tweens;
    for (const auto& state : tweens) {
        if (!IsPlayedHere(*state))
            continue;
        if (state->Id() == id) {
            state->Kill(complete);
            ++killed;
        } else {
            killed += state->KillNested(id, complete);
        }
    }
    return killed;
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return IsPlayedHere(*s); }));
}

void TweenSystem::OnAfterRoutines() {
    const int64_t frame = Time::FrameCount();
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    // A copy: callbacks may start tweens (they play from the next frame) or kill them. It keeps
    // its room from frame to frame.
    _walk.assign(_tweens.begin(), _tweens.end());
    for (const auto& state : _walk) {
        if (!IsPlayedHere(*state))
            continue;
        // Checked even while paused, so that a paused tween on a destroyed object goes too.
        if (state->TargetGone()) {
            state->Lose();
            continue;
        }
        if (state->IsPaused() || state->ClockFrame() >= frame)
            continue;
        const double delta = state->IgnoresTimeScale() ? unscaled : scaled;
        // A stopped clock (time scale 0) holds the tween where it is, its start included.
        if (delta > 0)
            state->Advance(delta);
    }
    _walk.clear();
    std::erase_if(_tweens, [](const auto& state) { return !IsPlayedHere(*state); });
}

}  // namespace eng

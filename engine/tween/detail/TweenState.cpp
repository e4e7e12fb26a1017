#include "engine/tween/detail/TweenState.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace eng {

TweenState::TweenState(std::string description)
    : _description(std::move(description)), _clockFrame(Time::FrameCount()) {}

bool TweenState::TargetGone() const {
    return _link && !*_link;
}

void TweenState::Play() {
    if (!_paused)
        return;
    _paused = false;
    _clockFrame = Time::FrameCount();
}

std::optional<double> TweenState::Advance(double deltaSeconds) {
    if (!IsActive())
        return std::nullopt;
    if (TargetGone()) {
        Lose();
        return std::nullopt;
    }
    if (_phase == Phase::Waiting) {
        _delayElapsed += deltaSeconds;
        if (_delayElapsed + TIME_EPSILON < _delaySeconds)
            return std::nullopt;
        // The part of this step beyond the delay already counts as play.
        deltaSeconds = std::max(0.0, _delayElapsed - _delaySeconds);
        if (!Start())
            return std::nullopt;
    }
    return Step(deltaSeconds);
}

void TweenState::Kill(bool complete) {
    if (!IsActive())
        return;
    if (!complete) {
        _phase = Phase::Killed;
        OnStopped();
        return;
    }
    if (TargetGone()) {
        Lose();
        return;
    }
    if (_phase == Phase::Waiting && !Start())
        return;
    // Completing is not active, so a callback of the finish cannot start a second one.
    _phase = Phase::Completing;
    Finish();
}

void TweenState::Lose() {
    if (_phase == Phase::Done || _phase == Phase::Killed)
        return;
    _phase = Phase::Killed;
    _lostTarget = true;
    OnStopped();
}

bool TweenState::KeepsTarget() {
    if (!TargetGone())
        return true;
    Lose();
    return false;
}

void TweenState::RunUpdateCallback() {
    if (!_onUpdate)
        return;
    // A copy: the callback may replace itself.
    const std::function<void()> call = _onUpdate;
    RunGuarded("OnUpdate", call);
}

void TweenState::Complete() {
    _phase = Phase::Done;
    const std::function<void()> call = std::exchange(_onComplete, nullptr);
    if (call)
        RunGuarded("OnComplete", call);
}

bool TweenState::Start() {
    _phase = Phase::Running;
    OnBegin();
    const std::function<void()> call = std::exchange(_onStart, nullptr);
    if (call)
        RunGuarded("OnStart", call);
    return IsRunning() && KeepsTarget();
}

}  // namespace eng

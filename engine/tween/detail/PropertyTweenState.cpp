#include "engine/tween/detail/PropertyTweenState.h"

#include <algorithm>
#include <utility>

namespace eng {

PropertyTweenState::PropertyTweenState(std::string description, double durationSeconds,
                                       std::unique_ptr<ITweenTarget> target)
    : TweenState(std::move(description)), _durationSeconds(durationSeconds), _target(std::move(target)) {}

bool PropertyTweenState::TargetGone() const {
    return TweenState::TargetGone() || (_target && !_target->IsAlive());
}

void PropertyTweenState::OnBegin() {
    if (_target)
        _target->Begin();
}

std::optional<double> PropertyTweenState::Step(double deltaSeconds) {
    _elapsedSeconds += deltaSeconds;
    const bool ended = _elapsedSeconds + TIME_EPSILON >= _durationSeconds;
    // At the end the progress is exactly 1, so the target is met exactly whatever the sums gave.
    Show(ended ? 1.0f : static_cast<float>(_elapsedSeconds / _durationSeconds));
    if (!IsRunning() || !KeepsTarget())
        return std::nullopt;
    RunUpdateCallback();
    if (!IsRunning() || !KeepsTarget() || !ended)
        return std::nullopt;
    Complete();
    return std::max(0.0, _elapsedSeconds - _durationSeconds);
}

void PropertyTweenState::Finish() {
    _elapsedSeconds = _durationSeconds;
    Show(1.0f);
    if (!KeepsTarget())
        return;
    RunUpdateCallback();
    if (KeepsTarget())
        Complete();
}

void PropertyTweenState::Show(float progress) {
    if (!_target)
        return;
    RunGuarded("Apply",
               [this, progress] { _target->Apply(progress, _easing.Evaluate(progress), _snapping); });
}

}  // namespace eng

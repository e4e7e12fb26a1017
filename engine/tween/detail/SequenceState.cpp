#include "engine/tween/detail/SequenceState.h"

#include <algorithm>

namespace eng {

SequenceState::SequenceState() : TweenState("Sequence") {}

void SequenceState::Append(std::shared_ptr<TweenState> step) {
    step->MarkNested();
    _steps.push_back(std::move(step));
}

bool SequenceState::TargetGone() const {
    if (TweenState::TargetGone())
        return true;
    return std::any_of(_steps.begin() + static_cast<std::ptrdiff_t>(_next), _steps.end(),
                       [](const auto& step) { return step->IsActive() && step->TargetGone(); });
}

int SequenceState::KillNested(int id, bool complete) {
    int killed = 0;
    // A copy: completion callbacks may append to this sequence.
    const std::vector<std::shared_ptr<TweenState>> steps = _steps;
    for (const auto& step : steps) {
        if (!step->IsActive() || step->Id() != id)
            continue;
        step->Kill(complete);
        ++killed;
    }
    return killed;
}

std::optional<double> SequenceState::Step(double deltaSeconds) {
    while (_next < _steps.size()) {
        // A copy of the pointer: a callback may append to the sequence and move its steps.
        const std::shared_ptr<TweenState> step = _steps[_next];
        if (step->IsActive()) {
            const std::optional<double> leftover = step->Advance(deltaSeconds);
            if (step->LostTarget()) {
                Lose();
                return std::nullopt;
            }
            if (!IsRunning() || !KeepsTarget())
                return std::nullopt;
            if (!leftover && step->IsActive()) {
                RunUpdateCallback();
                return std::nullopt;
            }
            // A step ended by a kill inside its own callbacks leaves no time over.
            deltaSeconds = leftover.value_or(0.0);
        } else if (step->LostTarget()) {
            Lose();
            return std::nullopt;
        }
        ++_next;
    }
    RunUpdateCallback();
    if (!IsRunning() || !KeepsTarget())
        return std::nullopt;
    Complete();
    return deltaSeconds;
}

void SequenceState::Finish() {
    for (; _next < _steps.size(); ++_next) {
        const std::shared_ptr<TweenState> step = _steps[_next];
        step->Kill(true);
        if (step->LostTarget()) {
            Lose();
            return;
        }
        if (!KeepsTarget())
            return;
    }
    RunUpdateCallback();
    if (KeepsTarget())
        Complete();
}

void SequenceState::OnStopped() {
    for (size_t i = _next; i < _steps.size(); ++i)
        _steps[i]->Kill(false);
}

}  // namespace eng

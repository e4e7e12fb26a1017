#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/detail/TweenState.h"

namespace eng {

// Steps played one after another on the sequence's clock; time left over when a step ends
// goes on into the next. When a step loses its target the whole sequence stops quietly: its
// callbacks most likely reach into the same object.
class SequenceState : public TweenState {
public:
    SequenceState();

    // Adds a step at the end; the sequence owns it from now on.
    void Append(std::shared_ptr<TweenState> step);
    bool TargetGone() const override;
    int KillNested(int id, bool complete) override;

protected:
    void OnBegin() override {}
    std::optional<double> Step(double deltaSeconds) override;
    void Finish() override;
    void OnStopped() override;

private:
    std::vector<std::shared_ptr<TweenState>> _steps;
    size_t _next = 0;  // the step playing, or the next to play
};

}  // namespace eng

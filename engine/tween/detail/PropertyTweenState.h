#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/tween/detail/Easing.h"
#include "engine/tween/detail/ITweenTarget.h"
#include "engine/tween/detail/TweenState.h"

namespace eng {

// A tween over a fixed duration: it drives its target along its ease, or, without a target,
// only keeps time (a delayed call, a sequence's interval or callback).
class PropertyTweenState : public TweenState {
public:
    // `target` may be null.
    PropertyTweenState(std::string description, double durationSeconds, std::unique_ptr<ITweenTarget> target);

    void SetEasing(Easing easing) { _easing = std::move(easing); }
    void SetSnapping(bool snapping) { _snapping = snapping; }
    bool TargetGone() const override;

protected:
    void OnBegin() override;
    std::optional<double> Step(double deltaSeconds) override;
    void Finish() override;

private:
    void Show(float progress);

    double _durationSeconds;
    double _elapsedSeconds = 0;
    Easing _easing;
    bool _snapping = false;
    std::unique_ptr<ITweenTarget> _target;  // null: keeps time only
};

}  // namespace eng

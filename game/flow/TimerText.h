#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/Timer.h"

namespace eng {
class Text;
}

namespace game {

// Shows a timer's remaining time as whole seconds, truncated toward zero (59.7 shows 59, and
// anything above -1 and below 1 shows 0), every frame.
class TimerText : public eng::Component {
public:
    using Timer = Scripts::BaseGameSystemRelatedScripts::Timer::Timer;

    // Scene data.
    void SetTimerLabel(eng::Ref<eng::Text> timerLabel) { _timerLabel = std::move(timerLabel); }
    void SetTimer(eng::Ref<Timer> timer) { _timer = std::move(timer); }

protected:
    void OnUpdate() override;

private:
    eng::Ref<eng::Text> _timerLabel;
    eng::Ref<Timer> _timer;
};

}  // namespace game

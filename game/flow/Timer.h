#pragma once

#include "engine/core/Component.h"
#include "engine/core/OwnedEvent.h"
#include "game/flow/TimerVariables.h"

namespace game::Scripts::BaseGameSystemRelatedScripts::Timer {

// A countdown in scaled seconds. While registered with the TimerManager it is lowered by the
// frame time every frame; when it reaches zero or below it raises onTimerEnded, then either
// leaves the manager (one-shot; IsRunning stays true, so "not running" means "never started or
// stopped", not "ended") or starts over from CurrentTimerValue (repeating). A time scale of 0
// freezes it. Settings are read once, at creation.
class Timer : public eng::Component {
public:
    // Raised at each end. A listener may restart the timer: it then stays registered once.
    eng::OwnedEvent<void(), Timer> onTimerEnded;

    // The value each start begins from; the settings' value at creation.
    float CurrentTimerValue() const { return _currentTimerValue; }
    // The settings' value at creation: the reference for percentages and resets.
    float InitialTimerValue() const { return _initialTimerValue; }

    // The remaining seconds. A change of 0.0001 or less is ignored; a value of 0 or below ends
    // the timer (see the class comment).
    float TimerValue() const { return _timerValue; }
    void SetTimerValue(float value);
    bool IsPaused() const { return _isPaused; }
    bool IsRunning() const { return _isRunning; }
    void SetIsRunning(bool isRunning) { _isRunning = isRunning; }

    // Unless paused: back to CurrentTimerValue, then StartTimer.
    void RestartTimer();
    // Unless paused: registers with the manager (again, if already registered: it then counts
    // down twice as fast until one registration ends).
    void StartTimer();
    // Unregisters once; the remaining time is kept.
    void StopTimer();
    // Pausing unregisters and blocks StartTimer and RestartTimer until resumed; resuming
    // registers again with the remaining time unchanged. Logs "IS PAUSED : True"/"False" in red.
    void PausePlayTimer(bool pause);
    void ResetToInitialValue();
    // Sets CurrentTimerValue to newTimer when it is above 0, else to percentage % of the initial
    // value when that is above 0, else leaves it; the remaining time applies until the next start.
    void UpdateTimerValue(float newTimer, float percentage);
    // Writes the settings' start value, which the timer reads only at creation.
    void UpdateInitialValue(float newTimer);

    // Scene data, read at creation.
    void SetTimerVariables(const TimerVariables& timerVariables) { _timerVariables = timerVariables; }

protected:
    void OnCreate() override;

private:
    void OnStartTimerAuto();
    void ResetTimer();
    void AddTimerToManager();
    void RemoveTimerFromManager();

    float _currentTimerValue = 0.0f;
    float _initialTimerValue = 0.0f;
    TimerVariables _timerVariables;
    float _timerValue = 0.0f;
    bool _isPaused = false;
    bool _isRunning = false;
};

}  // namespace game::Scripts::BaseGameSystemRelatedScripts::Timer

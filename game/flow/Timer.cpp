/*
 * Counts down through SetTimerValue, the one place where a timer can end: the manager lowers the
 * value through it, and restarts and repeats refill through it. Refills use _currentTimerValue,
 * while _initialTimerValue stays as the base for percentages. Stopping and pausing touch only
 * flags and the registration, so the remaining time survives them.
 */
#include "game/flow/Timer.h"

#include <cmath>

#include "game/flow/TimerManager.h"
#include "game/foundation/DebugHelper.h"

namespace game::Scripts::BaseGameSystemRelatedScripts::Timer {

namespace {
constexpr float UNCHANGED_TOLERANCE = 0.0001f;
}

void Timer::SetTimerValue(float value) {
    // Also what keeps a frozen game (a frame time of 0) from ending anything.
    if (std::abs(value - _timerValue) <= UNCHANGED_TOLERANCE)
        return;
    _timerValue = value;
    if (value > 0.0f)
        return;
    // Raised while the timer is still registered, with the ended value already stored for
    // listeners to read.
    onTimerEnded.Invoke();
    if (!_timerVariables.isRepeating) {
        // If a listener has just restarted the timer, it is registered twice here, and removing
        // one entry leaves the new run counting.
        RemoveTimerFromManager();
        return;
    }
    // The overshoot is dropped: a 3 second timer that ends at -0.01 starts again from 3, not 2.99.
    ResetTimer();
}

void Timer::RestartTimer() {
    if (_isPaused)
        return;
    SetTimerValue(_currentTimerValue);
    StartTimer();
}

void Timer::StartTimer() {
    if (_isPaused)
        return;
    _isRunning = true;
    AddTimerToManager();
}

void Timer::StopTimer() {
    _isRunning = false;
    RemoveTimerFromManager();
}

void Timer::PausePlayTimer(bool pause) {
    // Set before StartTimer is called below, which would return at once while the flag still says
    // paused.
    _isPaused = pause;
    DebugHelper::LogRed(std::string("IS PAUSED : ") + (pause ? "True" : "False"));
    if (pause) {
        StopTimer();
    } else {
        StartTimer();
    }
}

void Timer::ResetToInitialValue() {
    _currentTimerValue = _initialTimerValue;
}

void Timer::UpdateTimerValue(float newTimer, float percentage) {
    if (newTimer > 0.0f) {
        _currentTimerValue = newTimer;
    } else if (percentage > 0.0f) {
        // With an initial value of 60, a percentage of 50 gives 30 and 150 gives 90; repeated
        // calls do not compound.
        _currentTimerValue = _initialTimerValue * percentage / 100.0f;
    }
}

void Timer::UpdateInitialValue(float newTimer) {
    _timerVariables.timerValue = newTimer;
}

void Timer::OnCreate() {
    _isPaused = false;
    _isRunning = false;
    _currentTimerValue = _timerVariables.timerValue;
    _initialTimerValue = _timerVariables.timerValue;
    // _timerValue is not filled here, so a timer that is restarted manually holds 0 until
    // RestartTimer; StartTimer alone would end it almost at once.
    OnStartTimerAuto();
}

void Timer::OnStartTimerAuto() {
    if (!_timerVariables.restartManually)
        RestartTimer();
}

void Timer::ResetTimer() {
    SetTimerValue(_currentTimerValue);
}

void Timer::AddTimerToManager() {
    TimerManager::Instance().AddNewTimer(*this);
}

void Timer::RemoveTimerFromManager() {
    TimerManager::Instance().RemoveTimer(*this);
}

}  // namespace game::Scripts::BaseGameSystemRelatedScripts::Timer

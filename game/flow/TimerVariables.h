#pragma once

namespace game {

// A timer's settings, set per timer in the scene.
class TimerVariables {
public:
    float timerValue = 0.0f;       // seconds: the start value
    bool isRepeating = false;      // start over after each end
    bool restartManually = false;  // when false, the timer starts by itself at its creation
};

}  // namespace game

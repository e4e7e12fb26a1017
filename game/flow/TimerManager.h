#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/flow/Timer.h"
#include "game/foundation/SingletonMono.h"

namespace game {

// Lowers every registered timer by the scaled frame time, once per registration, every frame,
// in registration order. Registrations of destroyed timers are dropped as they are met.
class TimerManager : public SingletonMono<TimerManager> {
public:
    using Timer = Scripts::BaseGameSystemRelatedScripts::Timer::Timer;

    // Appends, even when the timer is registered already.
    void AddNewTimer(Timer& timer);
    // Removes the first registration of the timer (nothing when it has none) and every
    // registration of a destroyed timer.
    void RemoveTimer(Timer& timer);

protected:
    void OnAwake() override {}
    void OnUpdate() override;

private:
    void UpdateTimers();

    std::vector<eng::Ref<Timer>> _timerList;
};

}  // namespace game

#include "game/flow/TimerManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void TimerManager::AddNewTimer(Timer& timer) {
    _timerList.emplace_back(timer);
}

void TimerManager::RemoveTimer(Timer& timer) {
    std::erase_if(_timerList, [](const eng::Ref<Timer>& registered) { return !registered; });
    const auto it = std::find(_timerList.begin(), _timerList.end(), eng::Ref<Timer>(timer));
    if (it != _timerList.end())
        _timerList.erase(it);
}

void TimerManager::OnUpdate() {
    UpdateTimers();
}

void TimerManager::UpdateTimers() {
    // A timer's end may edit the list (a one-shot leaves it, a listener restarts one), so the
    // walk goes by position and re-reads the length; the timer that moves into a leaver's place
    // waits until the next frame. A timer destroyed while registered (its scene unloaded under a
    // manager that survives) is dropped, so it cannot stop the timers behind it.
    for (size_t i = 0; i < _timerList.size();) {
        const eng::Ref<Timer> timer = _timerList[i];
        if (!timer) {
            _timerList.erase(_timerList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        timer->SetTimerValue(timer->TimerValue() - eng::Time::DeltaTime());
        ++i;
    }
}

}  // namespace game

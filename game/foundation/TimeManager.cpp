/*
 * Advances an index cyclically and applies the time scale found there; with three entries it runs
 * 1, 2, 0.
 */
#include "game/foundation/TimeManager.h"

#include "engine/core/Time.h"

namespace game {

void TimeManager::ChangeTimeScale() {
    IncreaseIndex();
    eng::Time::SetTimeScale(_timeScales.at(static_cast<size_t>(_index)));
}

void TimeManager::IncreaseIndex() {
    ++_index;
    if (_index >= static_cast<int>(_timeScales.size()))
        _index = 0;
}

}  // namespace game

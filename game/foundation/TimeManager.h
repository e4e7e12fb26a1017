#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

// Steps the engine's time scale through a list set in the scene (bound to controls or keys).
class TimeManager : public eng::Component {
public:
    // Moves to the next entry, wrapping to the first, and applies it: the first call applies the
    // second entry. An empty list throws std::out_of_range (the engine's index error).
    void ChangeTimeScale();

    void SetTimeScales(std::vector<float> timeScales) { _timeScales = std::move(timeScales); }

private:
    void IncreaseIndex();

    int _index = 0;
    std::vector<float> _timeScales;
};

}  // namespace game

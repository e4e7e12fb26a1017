#pragma once

#include "engine/core/RunEvent.h"

namespace game {

class Brick;

// The two global brick events.
class BrickActionManager {
public:
    BrickActionManager() = delete;

    // Raised once per collected brick, while it is still active, before it goes back to the pool.
    static inline eng::RunEvent<void(Brick&)> onBrickCollected;
    // Raised once per brick an area creator places, right after taking it from the pool.
    static inline eng::RunEvent<void(Brick&)> onBrickCreated;
};

}  // namespace game

#pragma once

#include "engine/core/Event.h"

namespace game {

// The match outcome. The global event is raised with true when the player has won and false
// when the player has lost: by the player's brick stack at its knock-out, and by the
// leaderboard when one ranked row is left.
class WinLoseManager {
public:
    static inline eng::Event<void(bool)> onGameEnded;
};

}  // namespace game

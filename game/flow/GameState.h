#pragma once

#include "game/flow/IGameState.h"
#include "game/foundation/BaseComponent.h"

namespace game {

// Base of the game states. The state machine adds one component per registered subclass, in
// declaration order, and numbers the states by that order.
class GameState : public BaseComponent, public IGameState {};

}  // namespace game

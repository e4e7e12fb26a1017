#pragma once

namespace game {

// One state of the game state machine.
class IGameState {
public:
    virtual ~IGameState() = default;
    // Entering the state.
    virtual void InitState() = 0;
    // Leaving the state (the state machine never calls it).
    virtual void ExitState() = 0;
};

}  // namespace game

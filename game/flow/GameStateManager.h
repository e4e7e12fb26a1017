#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameState.h"

namespace game {

// The level's game state machine: at creation it adds one component per game state class, in
// declaration order, on its own object, and takes the first as current without entering it (the
// scene shows its start screen by itself). Each NextState moves one step forward and enters
// that state; there is no way back.
class GameStateManager : public eng::Component {
public:
    // The states in order; filled at creation.
    std::vector<eng::Ref<GameState>> states;

    // Steps forward and enters the state there. Past the last state it throws std::out_of_range
    // (the engine's index error) with the index already advanced and the current state unchanged.
    void NextState();
    // These two do nothing.
    void NextState(int subLevel);
    void NextState(bool isSucceeded);

    // Absent until the states are built.
    eng::Ref<GameState> CurrentState() const { return _currentState; }
    int IndexInList() const { return _indexInList; }

protected:
    void OnCreate() override;

private:
    void IncreaseIndex();
    eng::Ref<GameState> GetStateWithIndex() const;

    eng::Ref<GameState> _currentState;
    bool _firstState = false;
    int _indexInList = 0;
};

}  // namespace game

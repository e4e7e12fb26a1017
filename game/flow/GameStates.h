#pragma once

#include "game/flow/GameState.h"

namespace game {

// The four states, in the order the state machine walks them; the two numbers of a name are the
// step and the alternative within that step. Entering one shows its screen.

class GameState01_0Start : public GameState {
public:
    void InitState() override;  // shows "startScreen"
    void ExitState() override {}
};

class GameState02_0Playing : public GameState {
public:
    void InitState() override;  // shows "gamePlayScreen"
    void ExitState() override {}
};

class GameState03_0Lose : public GameState {
public:
    void InitState() override;  // shows "loseScreen"
    void ExitState() override {}
};

class GameState03_1Win : public GameState {
public:
    void InitState() override;  // shows "winScreen"
    void ExitState() override {}
};

}  // namespace game

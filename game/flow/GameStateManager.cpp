/*
 * Builds the list of game states at creation and walks it by a single index. NextState needs that
 * list, so it must come after OnCreate.
 */
#include "game/flow/GameStateManager.h"

#include "engine/core/SceneObject.h"
#include "game/foundation/AssemblyManager.h"

namespace game {

void GameStateManager::NextState() {
    // The index moves before the lookup, so the first call enters the state at index 1; the one at
    // index 0 is only made current, in OnCreate.
    IncreaseIndex();
    const eng::Ref<GameState> state = GetStateWithIndex();
    _currentState = state;
    state->InitState();
}

void GameStateManager::NextState(int /*subLevel*/) {}

void GameStateManager::NextState(bool /*isSucceeded*/) {}

void GameStateManager::OnCreate() {
    for (const eng::TypeInfo* stateClass : AssemblyManager::GetSubClassesOfType<GameState>()) {
        eng::Ref<GameState> state =
            eng::Ref<eng::Component>(stateClass->addComponent(GetSceneObject())).As<GameState>();
        states.push_back(state);
        if (!_firstState) {
            _firstState = true;
            _currentState = state;
        }
    }
}

void GameStateManager::IncreaseIndex() {
    ++_indexInList;
}

eng::Ref<GameState> GameStateManager::GetStateWithIndex() const {
    return states.at(static_cast<size_t>(_indexInList));
}

}  // namespace game

/*
 * Each state's entry asks the UI manager for that state's screen. The manager is looked up through
 * GlobalReferences at each entry, so the states hold no reference of their own.
 */
#include "game/flow/GameStates.h"

#include "game/flow/UiManager.h"
#include "game/foundation/GlobalReferences.h"

namespace game {

void GameState01_0Start::InitState() {
    GlobalReferences::Instance().uiManager->ShowScreen("startScreen");
}

void GameState02_0Playing::InitState() {
    GlobalReferences::Instance().uiManager->ShowScreen("gamePlayScreen");
}

void GameState03_0Lose::InitState() {
    GlobalReferences::Instance().uiManager->ShowScreen("loseScreen");
}

void GameState03_1Win::InitState() {
    GlobalReferences::Instance().uiManager->ShowScreen("winScreen");
}

}  // namespace game

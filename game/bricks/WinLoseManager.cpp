#include "game/bricks/WinLoseManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LeaderBoardManager.h"
#include "game/bricks/LeaderBoardMember.h"

namespace game {

void WinLoseManager::SubscribeEvent() {
    BaseComponent::SubscribeEvent();
    _gameTimer->onTimerEnded.Add(this, &WinLoseManager::OnTimerEnded);
    onGameEnded.Add(this, &WinLoseManager::OnGameEnd);
}

void WinLoseManager::UnsubscribeEvent() {
    BaseComponent::UnsubscribeEvent();
    // A timer destroyed first took its event with it.
    if (_gameTimer)
        _gameTimer->onTimerEnded.Remove(this, &WinLoseManager::OnTimerEnded);
    onGameEnded.Remove(this, &WinLoseManager::OnGameEnd);
}

void WinLoseManager::OnTimerEnded() {
    if (_isDecided)
        return;
    // A failure here must stay here: thrown on, it would stop the timer's other listeners (the
    // freeze) and keep the ended timer in the timer walk, failing again every frame.
    eng::Engine::Guard(*this, "OnTimerEnded", [this] {
        const eng::Node& board = _leaderBoardManager->GetNode();
        if (board.ChildCount() == 0)
            throw eng::NullReferenceError("the leaderboard has no rows");
        const eng::Ref<LeaderBoardMember> member =
            board.GetChild(0).Owner().GetComponent<LeaderBoardMember>();
        OnGameEnd(member->BrickManager() == _playerBrickManager);
    });
}

void WinLoseManager::OnGameEnded(eng::Ref<BrickManager> /*lastPlayer*/) {
    OnGameEnd(true);
}

void WinLoseManager::OnGameEnd(bool isSuccess) {
    if (_isDecided)
        return;
    _isDecided = true;
    (isSuccess ? _winPanel : _losePanel)->SetActive(true);
    onDecided.Invoke(isSuccess);
}

}  // namespace game

#pragma once

#include "engine/core/OwnedEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/RunEvent.h"
#include "game/flow/Timer.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class SceneObject;
}

namespace game {

class BrickManager;
class LeaderBoardManager;

// Decides the match and shows the win or the lose panel. When the match timer ends, the player
// has won if its row tops the leaderboard; earlier, onGameEnded shows the panel of the result
// it carries at once, without freezing the game. A match is decided once: whatever the first
// decision showed stays, and later ones (a timer end after a knock-out, a knock-out after the
// last rival fell) change nothing.
class WinLoseManager : public BaseComponent {
public:
    using Timer = Scripts::BaseGameSystemRelatedScripts::Timer::Timer;

    // The global event that the match is decided: true when the player has won. Raised by the
    // player's brick stack at its knock-out, and by the leaderboard when one ranked row is left.
    static inline eng::RunEvent<void(bool)> onGameEnded;
    // Raised once, when this level's match is decided and its panel shows: true when won.
    eng::OwnedEvent<void(bool), WinLoseManager> onDecided;

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

    // True once the match is decided and its panel shows.
    bool IsDecided() const { return _isDecided; }

    // Scene data; the timer must be set before enabling.
    void SetPlayerBrickManager(eng::Ref<BrickManager> playerBrickManager) {
        _playerBrickManager = std::move(playerBrickManager);
    }
    void SetGameTimer(eng::Ref<Timer> gameTimer) { _gameTimer = std::move(gameTimer); }
    void SetLeaderBoardManager(eng::Ref<LeaderBoardManager> leaderBoardManager) {
        _leaderBoardManager = std::move(leaderBoardManager);
    }
    void SetWinPanel(eng::Ref<eng::SceneObject> winPanel) { _winPanel = std::move(winPanel); }
    void SetLosePanel(eng::Ref<eng::SceneObject> losePanel) { _losePanel = std::move(losePanel); }

    // Shows the win panel, whichever stack `lastPlayer` is: offered to level code that ends a
    // match in favour of the last one standing; nothing in the game calls it. A match already
    // decided stays as it was.
    void OnGameEnded(eng::Ref<BrickManager> lastPlayer);

private:
    // Reads the top row; a leaderboard without rows, or a top child that is not a row, logs a
    // NullReferenceError and shows no panel, while the timer's other listeners still run.
    void OnTimerEnded();
    void OnGameEnd(bool isSuccess);

    eng::Ref<BrickManager> _playerBrickManager;
    eng::Ref<Timer> _gameTimer;
    eng::Ref<LeaderBoardManager> _leaderBoardManager;
    eng::Ref<eng::SceneObject> _winPanel;
    eng::Ref<eng::SceneObject> _losePanel;
    bool _isDecided = false;
};

}  // namespace game

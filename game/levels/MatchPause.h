#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

class GameManager;
class WinLoseManager;

// Holds a match still while the player looks away: pausing stops the game's clock (time scale 0:
// the match timer, the physics, the movers and the rivals all wait, so nothing can be decided),
// and shows the pause panel; resuming gives back the time scale there was and hides it. Only a
// match that is on can pause: not before the start, not once decided. The application put in the
// background (a browser tab hidden, the window left) pauses the match too, and coming back
// leaves it paused: the player resumes when ready, not the moment the screen returns.
class MatchPause : public eng::Component {
public:
    // Scene data.
    void SetGameManager(eng::Ref<GameManager> gameManager) { _gameManager = std::move(gameManager); }
    void SetOutcome(eng::Ref<WinLoseManager> outcome) { _outcome = std::move(outcome); }
    void SetPanel(eng::Ref<eng::SceneObject> panel) { _panel = std::move(panel); }

    bool Paused() const { return _paused; }
    void Pause();
    void Resume();

    void OnApplicationPause(bool paused) override;

private:
    eng::Ref<GameManager> _gameManager;
    eng::Ref<WinLoseManager> _outcome;
    eng::Ref<eng::SceneObject> _panel;
    bool _paused = false;
    float _timeScaleBefore = 1.0f;
};

}  // namespace game

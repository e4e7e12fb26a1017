#include "game/levels/MatchPause.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/bricks/WinLoseManager.h"
#include "game/flow/GameManager.h"

namespace game {

void MatchPause::Pause() {
    if (_paused || !_gameManager || !_gameManager->isGameStarted || (_outcome && _outcome->IsDecided()))
        return;
    _paused = true;
    _timeScaleBefore = eng::Time::TimeScale();
    eng::Time::SetTimeScale(0.0f);
    if (_panel)
        _panel->SetActive(true);
}

void MatchPause::OnApplicationPause(bool paused) {
    if (paused)
        Pause();
}

void MatchPause::Resume() {
    if (!_paused)
        return;
    _paused = false;
    eng::Time::SetTimeScale(_timeScaleBefore);
    if (_panel)
        _panel->SetActive(false);
}

}  // namespace game

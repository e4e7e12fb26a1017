/*
 * Runs the match clock: a per-frame check starts the timer once play has begun, and the timer's
 * end event stops game time. The subscription lives from enable to disable.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/foundation/DebugHelper.h"

namespace game {

namespace {
constexpr int TARGET_FRAME_RATE = 60;
}

void GameManager::SubscribeEvent() {
    _gameTimer->onTimerEnded.Add(this, &GameManager::OnTimerEnded);
}

void GameManager::UnsubscribeEvent() {
    // A scene unload may have destroyed the timer first; its event is gone with it.
    if (_gameTimer)
        _gameTimer->onTimerEnded.Remove(this, &GameManager::OnTimerEnded);
}

void GameManager::OnAwake() {
    eng::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    eng::Time::SetTimeScale(1.0f);
}

void GameManager::OnEnable() {
    SubscribeEvent();
}

void GameManager::OnDisable() {
    UnsubscribeEvent();
}

void GameManager::OnUpdate() {
    // Polled each frame, so the running check is what keeps the timer from being restarted every
    // frame after the match starts.
    if (isGameStarted && !_gameTimer->IsRunning())
        _gameTimer->RestartTimer();
}

void GameManager::OnTimerEnded() {
    DebugHelper::LogRed("TIMER ENDED");
    eng::Time::SetTimeScale(0.0f);
}

}  // namespace game

#include "game/characters/AiLogic.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/actors/AllPlayerData.h"
#include "game/bricks/BrickManager.h"
#include "game/characters/AiManager.h"
#include "game/characters/Mover.h"
#include "game/flow/GameManager.h"
#include "game/flow/Timer.h"
#include "game/foundation/DebugHelper.h"

namespace game {

namespace {
constexpr float DECISION_SCALE = 10.0f;
}

void AiLogic::OnCreate() {
    _mover = GetComponent<Mover>();
    _aiManager = GetComponent<AiManager>();
    _tempTargetBrickCountToAttack = _firstAttackBrickCount.RandomInt();
}

void AiLogic::OnStart() {
    _allPlayerData = GameManager::Instance().AllPlayerData();
}

void AiLogic::SubscribeEvent() {
    BaseComponent::SubscribeEvent();
    _brickManager->onBrickCountChanged.Add(this, &AiLogic::OnBrickCountChanged);
    _decisionTimer->onTimerEnded.Add(this, &AiLogic::OnTimerEnded);
}

void AiLogic::UnsubscribeEvent() {
    BaseComponent::UnsubscribeEvent();
    _brickManager->onBrickCountChanged.Remove(this, &AiLogic::OnBrickCountChanged);
    _decisionTimer->onTimerEnded.Remove(this, &AiLogic::OnTimerEnded);
}

float AiLogic::RandomDecisionVal() const {
    return eng::Random::Range(0.0f, DECISION_SCALE);
}

void AiLogic::OnBrickCountChanged(int count) {
    if (count < _tempTargetBrickCountToAttack)
        return;
    const eng::Ref<Mover> rival = _allPlayerData->GetRandomMover(_mover);
    // Nobody else to chase: the pilot goes on collecting, and the next count change tries again.
    if (!rival)
        return;
    _aiManager->SetTarget(glm::vec3(0.0f), eng::Ref<eng::SceneObject>(rival->GetSceneObject()), true);
    // Registering the timer again would lower it twice a frame and decide twice at its end.
    if (!_decisionTimer->IsRunning())
        _decisionTimer->RestartTimer();
}

void AiLogic::OnTimerEnded() {
    if (RandomDecisionVal() <= _aggression) {
        _decisionTimer->RestartTimer();
        return;
    }
    DebugHelper::LogRed("ATTACK");
    _tempTargetBrickCountToAttack += _brickManager->CurrentBrickCount();
    _aiManager->SetTarget(glm::vec3(0.0f), {}, false);
    // Not running again until the next chase begins.
    _decisionTimer->StopTimer();
    onChaseGivenUp.Invoke();
}

}  // namespace game

#pragma once

#include "engine/core/OwnedEvent.h"
#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"
#include "game/foundation/MinMaxValue.h"

namespace game::Scripts::BaseGameSystemRelatedScripts::Timer {
class Timer;
}

namespace game {

class AiManager;
class AllPlayerData;
class BrickManager;
class Mover;

// A rival's decisions. Once its brick count reaches the attack threshold (first drawn from a
// range) it chases a randomly drawn other character, and every further count change at or above
// the threshold draws again. Each time the decision timer ends, a roll against `aggression`
// (out of 10) either goes on with the chase for another period, or raises the threshold by the
// bricks held and sends the pilot back to collecting, by way of the arena's centre.
//
// The decision timer should be one-shot and wait for its start: the logic restarts it when a
// chase begins (a full period, never a leftover or never-started value) and leaves it alone on
// later count changes, so one chase is decided once per period.
class AiLogic : public BaseComponent {
public:
    using Timer = Scripts::BaseGameSystemRelatedScripts::Timer::Timer;

    // The decision roll failed: the threshold has risen and the pilot heads for the centre.
    eng::OwnedEvent<void(), AiLogic> onChaseGivenUp;

    // Scene data.
    void SetBrickManager(eng::Ref<game::BrickManager> brickManager) {
        _brickManager = std::move(brickManager);
    }
    void SetFirstAttackBrickCount(MinMaxValue range) { _firstAttackBrickCount = range; }
    void SetAggression(float aggression) { _aggression = aggression; }
    void SetDecisionTimer(eng::Ref<Timer> decisionTimer) { _decisionTimer = std::move(decisionTimer); }

    // The count at which the next chase begins.
    int TempTargetBrickCountToAttack() const { return _tempTargetBrickCountToAttack; }

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // In [0, 10].
    float RandomDecisionVal() const;
    void OnBrickCountChanged(int count);
    void OnTimerEnded();

    eng::Ref<game::BrickManager> _brickManager;
    MinMaxValue _firstAttackBrickCount;  // columns the rival holds before a chase may start
    float _aggression = 0.0f;            // 0 (never keeps chasing) to 10 (always)
    eng::Ref<Timer> _decisionTimer;
    eng::Ref<AllPlayerData> _allPlayerData;
    eng::Ref<AiManager> _aiManager;
    eng::Ref<Mover> _mover;
    int _tempTargetBrickCountToAttack = 0;
};

}  // namespace game

#include "game/characters/AiManager.h"

#include <optional>

#include "engine/core/Errors.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/bricks/PlatformBorderCalculator.h"
#include "game/bricks/RandomPointGeneratorOnRectangularArea.h"
#include "game/characters/FindTarget.h"
#include "game/characters/Point.h"
#include "game/characters/RotateToGivenPos.h"
#include "game/characters/WayPointCalculator.h"
#include "game/flow/GameManager.h"

namespace game {

void AiManager::OnCreate() {
    _otoFinder = true;
}

void AiManager::OnStart() {
    _allPlayerData = GameManager::Instance().AllPlayerData();
}

void AiManager::SubscribeEvent() {
    CharacterBase::SubscribeEvent();
    _findTarget->onFoundTarget.Add(this, &AiManager::OnFoundTarget);
}

void AiManager::UnsubscribeEvent() {
    CharacterBase::UnsubscribeEvent();
    _findTarget->onFoundTarget.Remove(this, &AiManager::OnFoundTarget);
}

void AiManager::OnUpdate() {
    if (!GameManager::Instance().isGameStarted)
        return;
    // Without the guard, each frame spent outside would lay a new random route and discard the one
    // just begun.
    if (!_borderCalculator->InBorders(GetNode()) && !_setRandomTarget) {
        _setRandomTarget = true;
        // Scheduled before the re-route, so that a failing one cannot keep the guard shut.
        eng::Tweens::DelayedCall(RANDOM_TARGET_BLOCK_SECONDS, [this] {
            _setRandomTarget = false;
        }).SetLink(*this);
        SetRandomTarget();
    }
    if (_followLiveTarget) {
        FollowLiveTarget();
    } else {
        RotateTowardsTarget();
    }
}

void AiManager::RotateTowardsTarget() {
    // A route of a single point (a brick between one and two spacings away) is followed like
    // any other; left alone it would be laid again every frame.
    if (!_wayPointCalculator->Points().empty()) {
        if (IsReachedToTargetOnWayPoint()) {
            // This may clear the route, so the method returns before indexing it; steering goes on
            // from the next frame.
            IncreaseCounter();
            return;
        }
        // The index is in range here, because the reached check reports true for a counter past
        // the end.
        _target = _wayPointCalculator->Points().at(static_cast<size_t>(_counter))->GetNode().Position();
        _rotateToGivenPos->Rotate(_target);
        _timer += eng::Time::DeltaTime();
        // Reaching a point does not reset _timer: after 1.5 s on one point, the next is skipped
        // after only 0.5 s.
        if (_timer >= WAYPOINT_SKIP_SECONDS) {
            IncreaseCounter();
            _timer = 0.0f;
        }
        return;
    }
    if (_otoFinder && !_once) {
        // Set before the call: if the search answers before it returns, OnFoundTarget clears the
        // flag, and setting it afterwards would block later searches.
        _once = true;
        _findTarget->OverlapSphere(_playerDataSo);
    }
}

bool AiManager::IsReachedToTargetOnWayPoint() {
    const auto& points = _wayPointCalculator->Points();
    if (_counter >= static_cast<int>(points.size()))
        return true;
    _dist = glm::distance(GetNode().Position(), points[static_cast<size_t>(_counter)]->GetNode().Position());
    return _dist < _reachingDist;
}

void AiManager::IncreaseCounter() {
    ++_counter;
    // On a route of three points the counter runs 0, 1, 2; the step to 3 ends the route.
    if (_counter >= static_cast<int>(_wayPointCalculator->Points().size()))
        ResetFollow();
}

void AiManager::ResetFollow() {
    _wayPointCalculator->ClearRoute();
    _counter = 0;
}

void AiManager::FollowLiveTarget() {
    // Within reach, or with no live target, the character simply keeps its last heading.
    if (_liveTarget && !IsReachedToPlayer())
        _rotateToGivenPos->Rotate(_liveTarget->GetNode());
}

bool AiManager::IsReachedToPlayer() {
    _dist = glm::distance(GetNode().Position(), _liveTarget->GetNode().Position());
    return _dist < _reachingDist;
}

void AiManager::SetRandomTarget() {
    const std::optional<glm::vec3> point =
        GameManager::Instance().RandomPointOnPlatform()->getRandomPos.Invoke();
    // Checked before the reset, so that a failure leaves the present route as it was.
    if (!point)
        throw eng::NullReferenceError("the platform's random-point provider has no listener");
    ResetFollow();
    _wayPointCalculator->CalculateRandomRoute(GetNode().Position(), *point);
}

void AiManager::OnFoundTarget(glm::vec3 newTarget) {
    _once = false;
    const bool wasChasing = _followLiveTarget;
    SetTarget(newTarget, {}, false);
    if (wasChasing)
        onChaseLeftForBrick.Invoke();
}

void AiManager::SetTarget(glm::vec3 newTarget, eng::Ref<eng::SceneObject> liveTarget, bool isLiveTarget) {
    if (!isLiveTarget) {
        _followLiveTarget = false;
        _otoFinder = true;
        ResetFollow();
        _wayPointCalculator->CalculateRandomRoute(GetNode().Position(), newTarget);
        return;
    }
    _followLiveTarget = true;
    _otoFinder = false;
    ResetFollow();
    _liveTarget = std::move(liveTarget);
    onChaseStarted.Invoke(_liveTarget);
}

}  // namespace game

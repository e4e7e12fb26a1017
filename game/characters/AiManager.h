#pragma once

#include <glm/glm.hpp>

#include "engine/core/OwnedEvent.h"
#include "engine/core/Ref.h"
#include "game/actors/CharacterBase.h"

namespace eng {
class SceneObject;
}

namespace game {

class AllPlayerData;
class BrickManager;
class FindTarget;
class PlatformBorderCalculator;
class PlayerDataSo;
class RotateToGivenPos;
class WayPointCalculator;

// A rival's pilot and character component. While the match is on it turns the character, every
// frame, towards its goal: in collecting mode the next point of a wavering route to a brick of
// its own identity (searching for one when it has no route), in chasing mode a rival. It never
// moves the character: its Mover does.
//
// A point unreached after 2 s of route steering (counted across points and routes) is skipped.
// Leaving the platform lays a route to a random platform point, at most once a second of unscaled
// time; in chasing mode that route waits until collecting resumes.
class AiManager : public CharacterBase {
public:
    static constexpr float WAYPOINT_SKIP_SECONDS = 2.0f;
    static constexpr float RANDOM_TARGET_BLOCK_SECONDS = 1.0f;

    // A chase begins at `target`, or a chase goes on at a newly drawn one.
    eng::OwnedEvent<void(const eng::Ref<eng::SceneObject>& target), AiManager> onChaseStarted;
    // A brick search begun before the chase reported: the pilot collects again.
    eng::OwnedEvent<void(), AiManager> onChaseLeftForBrick;

    // Scene data.
    void SetPlayerDataSo(eng::Ref<game::PlayerDataSo> playerDataSo) {
        _playerDataSo = std::move(playerDataSo);
    }
    void SetBrickManager(eng::Ref<game::BrickManager> brickManager) {
        _brickManager = std::move(brickManager);
    }
    void SetRotateToGivenPos(eng::Ref<game::RotateToGivenPos> rotate) {
        _rotateToGivenPos = std::move(rotate);
    }
    void SetFindTarget(eng::Ref<game::FindTarget> findTarget) { _findTarget = std::move(findTarget); }
    void SetWayPointCalculator(eng::Ref<game::WayPointCalculator> calculator) {
        _wayPointCalculator = std::move(calculator);
    }
    void SetReachingDist(float reachingDist) { _reachingDist = reachingDist; }
    void SetBorderCalculator(eng::Ref<PlatformBorderCalculator> borders) {
        _borderCalculator = std::move(borders);
    }

    bool FollowsLiveTarget() const { return _followLiveTarget; }
    // The character being chased; absent when none was given.
    eng::Ref<eng::SceneObject> LiveTarget() const { return _liveTarget; }
    // Index, in the current route, of the point being approached.
    int Counter() const { return _counter; }

    // Collecting (isLiveTarget false): a fresh route from here to `newTarget`. Chasing (true):
    // steer at `liveTarget` from now on; `newTarget` is not used.
    void SetTarget(glm::vec3 newTarget, eng::Ref<eng::SceneObject> liveTarget, bool isLiveTarget);

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void RotateTowardsTarget();
    void FollowLiveTarget();
    void IncreaseCounter();
    void ResetFollow();
    bool IsReachedToTargetOnWayPoint();
    bool IsReachedToPlayer();
    void SetRandomTarget();
    void OnFoundTarget(glm::vec3 newTarget);

    eng::Ref<game::PlayerDataSo> _playerDataSo;
    eng::Ref<game::BrickManager> _brickManager;  // scene data that no step uses
    eng::Ref<game::RotateToGivenPos> _rotateToGivenPos;
    eng::Ref<game::FindTarget> _findTarget;
    eng::Ref<game::WayPointCalculator> _wayPointCalculator;
    float _reachingDist = 0.0f;  // world units, strict
    eng::Ref<PlatformBorderCalculator> _borderCalculator;
    eng::Ref<AllPlayerData> _allPlayerData;  // from the first frame on; nothing reads it
    int _counter = 0;
    bool _otoFinder = false;
    bool _once = false;
    eng::Ref<eng::SceneObject> _liveTarget;
    bool _followLiveTarget = false;
    bool _setRandomTarget = false;
    glm::vec3 _target{0.0f};
    float _dist = 0.0f;
    float _timer = 0.0f;  // seconds of route steering since the last skip
};

}  // namespace game

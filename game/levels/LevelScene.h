#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/flow/Timer.h"
#include "game/levels/ArenaKit.h"
#include "game/levels/LevelUi.h"

namespace eng {
class Camera;
class FollowRig;
}  // namespace eng

namespace game {

class CameraController;
class FollowCamera;
class GameManager;
class GameStateManager;
class LevelManager;
class MatchReward;
class PlatformBorderCalculator;
class PoolManager;

// The parts of a level scene built from a level file that tools, tests and the program reach for.
struct LevelScene {
    using Timer = Scripts::BaseGameSystemRelatedScripts::Timer::Timer;

    eng::Ref<GameManager> gameManager;
    eng::Ref<Timer> matchTimer;
    eng::Ref<LevelManager> levelManager;
    eng::Ref<GameStateManager> gameStateManager;
    eng::Ref<eng::Camera> camera;
    eng::Ref<eng::FollowRig> rig;                 // absent with a smooth camera
    eng::Ref<CameraController> cameraController;  // absent with a smooth camera
    eng::Ref<FollowCamera> followCamera;          // absent with a rig
    eng::Ref<PlatformBorderCalculator> borderCalculator;
    eng::Ref<PoolManager> poolManager;
    ArenaKit::Character player;
    std::vector<ArenaKit::Character> rivals;  // in the file's order
    LevelUi ui;
    eng::Ref<MatchReward> reward;  // only with a win reward in the level file
};

}  // namespace game

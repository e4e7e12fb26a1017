#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/flow/Timer.h"
#include "game/foundation/IEventSubscriber.h"
#include "game/foundation/SingletonMono.h"

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

namespace game {

class AllPlayerData;
class Brick;
class RandomPointGeneratorOnRectangularArea;

// The level's match control. The match starts when the swerve panel sets isGameStarted; from
// the next frame on the match timer runs (started once: a one-shot timer that has ended still
// counts as running). When it ends, the game freezes (time scale 0). A new level starts unfrozen.
class GameManager : public SingletonMono<GameManager>, public IEventSubscriber {
public:
    using Timer = Scripts::BaseGameSystemRelatedScripts::Timer::Timer;

    // Set by the swerve panel only; never reset within a scene.
    bool isGameStarted = false;
    // The layer setting a brick stack gives its own object in one case of a hit (set in the scene).
    eng::LayerMask interactionIgnoreLayer;
    // Set in the scene; no code reads it.
    eng::Ref<Brick> brick;

    // All three set in the scene; absent in a scene without them.
    eng::Ref<eng::Camera> MainCam() const { return _cam; }
    eng::Ref<::game::AllPlayerData> AllPlayerData() const { return _allPlayerData; }
    eng::Ref<RandomPointGeneratorOnRectangularArea> RandomPointOnPlatform() const {
        return _randomPointOnPlatform;
    }

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

    // Scene data.
    void SetSwerveCanvas(eng::Ref<eng::SceneObject> swerveCanvas) { _swerveCanvas = std::move(swerveCanvas); }
    void SetCam(eng::Ref<eng::Camera> cam) { _cam = std::move(cam); }
    void SetAllPlayerData(eng::Ref<::game::AllPlayerData> allPlayerData) {
        _allPlayerData = std::move(allPlayerData);
    }
    void SetRandomPointOnPlatform(eng::Ref<RandomPointGeneratorOnRectangularArea> randomPointOnPlatform) {
        _randomPointOnPlatform = std::move(randomPointOnPlatform);
    }
    // The match timer; its restartManually should be set so that it waits for the match start.
    void SetGameTimer(eng::Ref<Timer> gameTimer) { _gameTimer = std::move(gameTimer); }

protected:
    // Fixes the frame rate at 60 and restores time scale 1, which the previous level's end may
    // have left at 0 (the time scale survives scene loads).
    void OnAwake() override;
    // Enabling without a match timer throws NullReferenceError.
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnTimerEnded();

    eng::Ref<eng::SceneObject> _swerveCanvas;  // no code reads it
    eng::Ref<eng::Camera> _cam;
    eng::Ref<::game::AllPlayerData> _allPlayerData;
    eng::Ref<RandomPointGeneratorOnRectangularArea> _randomPointOnPlatform;
    eng::Ref<Timer> _gameTimer;
};

}  // namespace game

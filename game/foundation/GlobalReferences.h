#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/SingletonMono.h"

namespace game {

class GameStateManager;
class LevelManager;
class PoolManager;
class UiManager;

// The level's hub of shared managers, wired in the scene. Any of them may be absent in a scene
// that does not hold it.
class GlobalReferences : public SingletonMono<GlobalReferences> {
public:
    eng::Ref<LevelManager> levelManager;
    eng::Ref<GameStateManager> gameStateManager;
    eng::Ref<PoolManager> poolManager;
    eng::Ref<UiManager> uiManager;

protected:
    void OnAwake() override {}
};

}  // namespace game

#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"
#include "game/foundation/Pool.h"
#include "game/foundation/SingletonMono.h"

namespace game {

// The scene's pools. Most users reach a pool through its field; two of them can also be
// reached by id (Defs::POOL_BRICK, Defs::POOL_BRICK_HOLDER).
class PoolManager : public SingletonMono<PoolManager> {
public:
    // Set in the scene; each may be absent in a scene that pools nothing of that kind.
    eng::Ref<Pool> coinPool;
    eng::Ref<Pool> brickPool;
    eng::Ref<Pool> brickLineHeadPool;
    eng::Ref<Pool> pointPool;
    eng::Ref<Pool> brickDestroyEffect;

    // Takes a copy from the pool of that id; an unknown id throws NullReferenceError.
    eng::Ref<BaseComponent> SpawnItem(const std::string& poolId);
    // Gives a copy back to the pool of that id; an unknown id throws NullReferenceError.
    void DeSpawnItem(const std::string& poolId, eng::Ref<BaseComponent> comp);

protected:
    void OnAwake() override;

private:
    eng::Ref<Pool> GetPool(const std::string& poolId) const;

    std::unordered_map<std::string, eng::Ref<Pool>> _idAndPool;
};

}  // namespace game

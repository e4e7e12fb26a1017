/*
 * Maps two pool ids to their pools and forwards spawning and despawning by id.
 */
#include "game/foundation/PoolManager.h"

#include "game/foundation/Defs.h"

namespace game {

eng::Ref<BaseComponent> PoolManager::SpawnItem(const std::string& poolId) {
    return GetPool(poolId)->pool.Pull();
}

void PoolManager::DeSpawnItem(const std::string& poolId, eng::Ref<BaseComponent> comp) {
    GetPool(poolId)->pool.Push(std::move(comp));
}

void PoolManager::OnAwake() {
    // The references are copied here, so a pool field assigned later is not seen by id.
    _idAndPool = {{Defs::POOL_BRICK, brickPool}, {Defs::POOL_BRICK_HOLDER, brickLineHeadPool}};
}

eng::Ref<Pool> PoolManager::GetPool(const std::string& poolId) const {
    const auto it = _idAndPool.find(poolId);
    // An unknown id gives an absent reference, which fails when the caller dereferences it.
    return it == _idAndPool.end() ? eng::Ref<Pool>() : it->second;
}

}  // namespace game

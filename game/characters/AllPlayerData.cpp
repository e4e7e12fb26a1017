#include "game/characters/AllPlayerData.h"

#include "engine/core/Random.h"
#include "game/characters/PlayerDataSo.h"

namespace game {

eng::Ref<PlayerDataSo> AllPlayerData::RandomPlayerDataSo() const {
    return _allDatas.at(static_cast<size_t>(eng::Random::Range(0, static_cast<int>(_allDatas.size()))));
}

eng::Ref<Mover> AllPlayerData::GetRandomMover(const eng::Ref<Mover>& currentMover) const {
    if (_movers.empty())
        return {};
    // The limit ends the search when the list holds nothing but the current mover.
    for (int draw = 0; draw < MAX_MOVER_DRAWS; ++draw) {
        const eng::Ref<Mover>& candidate =
            _movers[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(_movers.size())))];
        if (candidate.Raw() != currentMover.Raw())
            return candidate;
    }
    return {};
}

}  // namespace game

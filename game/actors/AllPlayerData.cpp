#include "game/actors/AllPlayerData.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/actors/PlayerDataSo.h"

namespace game {

eng::Ref<PlayerDataSo> AllPlayerData::RandomPlayerDataSo() const {
    return _allDatas.at(static_cast<size_t>(eng::Random::Range(0, static_cast<int>(_allDatas.size()))));
}

eng::Ref<PlayerDataSo> AllPlayerData::RandomStandingPlayerDataSo() const {
    const auto standing = [this](const eng::Ref<PlayerDataSo>& identity) {
        return !IsKnockedOut(identity.Raw());
    };
    const int count = static_cast<int>(std::count_if(_allDatas.begin(), _allDatas.end(), standing));
    if (count == 0)
        return {};
    int drawn = eng::Random::Range(0, count);
    for (const eng::Ref<PlayerDataSo>& identity : _allDatas) {
        if (standing(identity) && drawn-- == 0)
            return identity;
    }
    return {};
}

void AllPlayerData::OnKnockedOut(const eng::Ref<PlayerDataSo>& identity) {
    if (identity && !IsKnockedOut(identity.Raw()))
        _knockedOut.push_back(identity.Raw());
}

bool AllPlayerData::IsKnockedOut(const PlayerDataSo* identity) const {
    return std::find(_knockedOut.begin(), _knockedOut.end(), identity) != _knockedOut.end();
}

eng::Ref<Mover> AllPlayerData::GetRandomMover(const eng::Ref<Mover>& currentMover) const {
    if (_movers.empty())
        return {};
    for (int draw = 0; draw < MAX_MOVER_DRAWS; ++draw) {
        const eng::Ref<Mover>& candidate =
            _movers[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(_movers.size())))];
        if (candidate.Raw() != currentMover.Raw())
            return candidate;
    }
    return {};
}

}  // namespace game

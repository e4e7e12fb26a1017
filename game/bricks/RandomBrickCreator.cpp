#include "game/bricks/RandomBrickCreator.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/actors/AllPlayerData.h"
#include "game/flow/GameManager.h"
#include "game/flow/Timer.h"

namespace game {

void RandomBrickCreator::OnCreate() {
    BaseBrickCreatorWithTimerOnAnArea::OnCreate();
    // One before the first index, because the turn advances before it reads.
    _i = -1;
}

void RandomBrickCreator::OnUpdate() {
    if (GameManager::Instance().isGameStarted && !_timer->IsRunning())
        _timer->RestartTimer();
}

eng::Ref<PlayerDataSo> RandomBrickCreator::GetPlayerData() {
    // Identities of knocked-out characters are passed over: nobody could collect their bricks.
    const eng::Ref<AllPlayerData> registry = GameManager::Instance().AllPlayerData();
    const auto standing = [&registry](const eng::Ref<PlayerDataSo>& identity) {
        return !registry || !registry->IsKnockedOut(identity.Raw());
    };
    const int count = static_cast<int>(_playerDataSo.size());
    if (_createRandomBrick) {
        const int inPlay =
            static_cast<int>(std::count_if(_playerDataSo.begin(), _playerDataSo.end(), standing));
        if (inPlay == 0)
            return {};
        int drawn = eng::Random::Range(0, inPlay);
        for (const eng::Ref<PlayerDataSo>& identity : _playerDataSo) {
            if (standing(identity) && drawn-- == 0)
                return identity;
        }
        return {};
    }
    for (int tried = 0; tried < count; ++tried) {
        ++_i;
        if (_i == count)
            _i = 0;
        if (standing(_playerDataSo.at(static_cast<size_t>(_i))))
            return _playerDataSo.at(static_cast<size_t>(_i));
    }
    return {};
}

void RandomBrickCreator::OnTimerEnded() {
    // Draw order matters for seeded runs: the point, then the pile size, then the identity.
    const std::optional<glm::vec3> point = GetRandomPosOnArea();
    // Leaving here draws neither size nor identity, so the turn does not advance.
    if (!point)
        return;
    const int count = PileCount();
    const eng::Ref<PlayerDataSo> identity = GetPlayerData();
    if (!identity)
        return;
    PlacePile(*point, count, identity);
}

}  // namespace game

#include "game/bricks/RandomBrickCreator.h"

#include "engine/core/Random.h"
#include "game/flow/GameManager.h"
#include "game/flow/Timer.h"

namespace game {

void RandomBrickCreator::OnCreate() {
    BaseBrickCreatorWithTimerOnAnArea::OnCreate();
    _i = -1;
}

void RandomBrickCreator::OnUpdate() {
    if (GameManager::Instance().isGameStarted && !timer->IsRunning())
        timer->RestartTimer();
}

eng::Ref<PlayerDataSo> RandomBrickCreator::GetPlayerData() {
    if (_createRandomBrick) {
        return _playerDataSo.at(
            static_cast<size_t>(eng::Random::Range(0, static_cast<int>(_playerDataSo.size()))));
    }
    ++_i;
    if (_i == static_cast<int>(_playerDataSo.size()))
        _i = 0;
    return _playerDataSo.at(static_cast<size_t>(_i));
}

void RandomBrickCreator::OnTimerEnded() {
    // Draw order matters for seeded runs: the point, then the pile size, then the identity.
    const std::optional<glm::vec3> point = GetRandomPosOnArea();
    if (!point)
        return;
    const int count = PileCount();
    const eng::Ref<PlayerDataSo> identity = GetPlayerData();
    CreateBricks(*point, glm::vec3(0.0f), count, true, eng::Ref<BaseBrickCreator>(this), bricksOnScene,
                 identity);
}

}  // namespace game

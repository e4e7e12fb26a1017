#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/bricks/BaseBrickCreatorWithTimerOnAnArea.h"

namespace game {

class PlayerDataSo;

// An area creator that gives every pile an identity from its list, in turn (from the start,
// wrapping) or at random, and that restarts its timer whenever it is not running while the
// match is on.
class RandomBrickCreator : public BaseBrickCreatorWithTimerOnAnArea {
public:
    // Scene data: at least one identity.
    void SetPlayerDataSo(std::vector<eng::Ref<PlayerDataSo>> identities) {
        _playerDataSo = std::move(identities);
    }
    void SetCreateRandomBrick(bool createRandomBrick) { _createRandomBrick = createRandomBrick; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnTimerEnded() override;

private:
    eng::Ref<PlayerDataSo> GetPlayerData();

    std::vector<eng::Ref<PlayerDataSo>> _playerDataSo;
    bool _createRandomBrick = false;
    int _i = -1;  // the index handed out last in turn
};

}  // namespace game

#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace game {

class Brick;
class BrickManager;
class PlayerDataSo;

// One column of a character's load: a pile of bricks of the owner's identity, held as children,
// the brick at index i standing at upward slot i. Its own collider is what other characters
// touch; its bricks keep theirs off. Final, so that a stack's trigger finds it on a touched
// object by its exact type.
class BrickLineHead final : public BaseComponent {
public:
    bool ConnectedToPlayer() const { return _connectedToPlayer; }
    eng::Ref<game::BrickManager> BrickManager() const { return _brickManager; }
    eng::Ref<PlayerDataSo> PlayerData() const { return _playerDataSo; }
    // Bottom first.
    const std::vector<eng::Ref<Brick>>& Bricks() const { return _bricks; }
    int BrickCount() const { return static_cast<int>(_bricks.size()); }

    // Makes a fresh column part of a stack, all within the call: owner, identity, layer (the
    // mask's raw value as a layer number), `brickCount` bricks from the brick pool, connected,
    // then `onEnd` (if any).
    void SetBrickHolderVariables(int brickCount, int layerOfHolder, eng::Ref<PlayerDataSo> playerData,
                                 eng::Ref<game::BrickManager> brickManager,
                                 const std::function<void()>& onEnd);
    // Gives the top brick back to the pool, without an effect; the column must hold one.
    void RemoveLastBrick();
    // Unconnects the column, bursts every brick (bottom first) and gives the column to its pool.
    void DropBricks(glm::vec3 startPoint);
    // Logs backward slot `index` at error level and moves the column there in 0.5 s.
    void MoveToIndex(int index);
    void OnInteract() {}

    void OnGetFromPool() override;
    void OnGiveToPool() override;
    // Template data: the most bricks it will hold (the slot grid's count).
    void SetTallest(int bricks) { _tallest = bricks; }

protected:
    void OnCreate() override;

private:
    void SetPlayerData(eng::Ref<PlayerDataSo> playerData);
    void CreateBricks(int brickCount);
    void SendToPool();

    bool _connectedToPlayer = false;
    eng::Ref<game::BrickManager> _brickManager;
    eng::Ref<PlayerDataSo> _playerDataSo;
    std::vector<eng::Ref<Brick>> _bricks;
    int _tallest = 0;
};

}  // namespace game

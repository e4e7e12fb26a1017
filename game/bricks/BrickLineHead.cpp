#include "game/bricks/BrickLineHead.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LocalPositionCalculator.h"
#include "game/foundation/DebugHelper.h"
#include "game/foundation/PoolManager.h"

namespace game {

void BrickLineHead::SetBrickHolderVariables(int brickCount, int layerOfHolder,
                                            eng::Ref<PlayerDataSo> playerData,
                                            eng::Ref<game::BrickManager> brickManager,
                                            const std::function<void()>& onEnd) {
    _brickManager = std::move(brickManager);
    // Must precede CreateBricks, which hands this identity to the new bricks.
    SetPlayerData(std::move(playerData));
    GetSceneObject().SetLayer(layerOfHolder);
    CreateBricks(brickCount);
    _connectedToPlayer = true;
    // Runs last, when the column is complete: BrickManager uses it to start accepting contacts
    // again.
    if (onEnd)
        onEnd();
}

void BrickLineHead::OnCreate() {
    // A column is reused with other heights: room for the tallest keeps its bricks from
    // allocating in play.
    _bricks.reserve(static_cast<size_t>(std::max(_tallest, 0)));
    GetNode().ReserveChildren(_tallest);
}

void BrickLineHead::RemoveLastBrick() {
    // On an empty column the index wraps around to a huge value and at() throws.
    const eng::Ref<Brick> top = _bricks.at(_bricks.size() - 1);
    top->SendToPool();
    _bricks.pop_back();
}

void BrickLineHead::DropBricks(glm::vec3 startPoint) {
    // Cleared first, so a hit still waiting on this column is ignored by BrickManager.
    _connectedToPlayer = false;
    for (const eng::Ref<Brick>& brick : _bricks)
        brick->ReleaseBrick(startPoint);
    // Leaves the list empty for the column's next use, as the pool hooks don't clear it.
    _bricks.clear();
    SendToPool();
}

void BrickLineHead::MoveToIndex(int index) {
    const glm::vec3 slot = LocalPositionCalculator::Instance().GetForwardPosWithIndex(index);
    char text[96];
    // Adding zero turns a negative zero into a positive one, which would otherwise print as "-0.0".
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", slot.x + 0.0f, slot.y + 0.0f, slot.z + 0.0f);
    eng::Log::Error(text);
    eng::Tweens::LocalMove(GetNode(), slot, 0.5f).SetSnapping(false);
}

void BrickLineHead::OnGetFromPool() {
    GetNode().SetPosition({0.0f, 1000.0f, 0.0f});
    BaseComponent::OnGetFromPool();
    _connectedToPlayer = false;
}

void BrickLineHead::OnGiveToPool() {
    GetNode().SetPosition({0.0f, 1000.0f, 0.0f});
    BaseComponent::OnGiveToPool();
    _connectedToPlayer = false;
}

void BrickLineHead::SetPlayerData(eng::Ref<PlayerDataSo> playerData) {
    // A null identity keeps the previous one, which for a reused column is that of its last owner.
    if (!playerData) {
        DebugHelper::LogRed("NULL DATA ");
        return;
    }
    _playerDataSo = std::move(playerData);
}

void BrickLineHead::CreateBricks(int brickCount) {
    for (int i = 0; i < brickCount; ++i) {
        const eng::Ref<Brick> brick = PoolManager::Instance().brickPool->pool.Pull<Brick>();
        brick->GetNode().SetParent(&GetNode(), true);
        // The position is local to the column, so the parent is set first. A count of 3 fills
        // slots 0, 1 and 2, bottom first, which keeps the last list entry on top for
        // RemoveLastBrick.
        brick->GetNode().SetLocalPosition(LocalPositionCalculator::Instance().GetUpwardPosWithIndex(i));
        brick->GetNode().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        _bricks.push_back(brick);
        // A column that never got an identity leaves its bricks with the one they had.
        if (_playerDataSo)
            brick->InsertData(_playerDataSo);
    }
}

void BrickLineHead::SendToPool() {
    PoolManager::Instance().brickLineHeadPool->pool.Push(eng::Ref<BaseComponent>(this));
}

}  // namespace game

#include "game/bricks/Brick.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/actors/AllPlayerData.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/BrickActionManager.h"
#include "game/bricks/BrickDestroyEffect.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PoolManager.h"

namespace game {

eng::Ref<eng::Renderer> Brick::Rend() {
    if (!_rend)
        _rend = GetSceneObject().GetComponentInChildren<eng::Renderer>(true);
    return _rend;
}

// The identity must not be null, as its material is read at once.
void Brick::InsertData(eng::Ref<game::PlayerDataSo> playerData) {
    _playerDataSo = playerData;
    SetMaterial(playerData->brickMat);
}

void Brick::MakeCollectable() {
    Col()->SetEnabled(true);
    Col()->SetIsTrigger(true);
    Rb()->SetIsKinematic(true);
}

void Brick::OnCollected(int /*index*/, eng::Node* /*newParent*/) {
    Col()->SetEnabled(false);
    // Raised before the push, so listeners still see the life and position the brick had on the
    // platform.
    BrickActionManager::onBrickCollected.Invoke(*this);
    SendToPool();
}

void Brick::ReleaseBrick(glm::vec3 /*startPoint*/) {
    const eng::Ref<BrickDestroyEffect> effect =
        PoolManager::Instance().brickDestroyEffect->pool.Pull<BrickDestroyEffect>();
    // The position is read before SendToPool, because returning to the pool parks the brick far
    // above the level.
    effect->GetNode().SetPosition(GetNode().Position());
    effect->SetColorAndPlay(_playerDataSo->playerColor);
    SendToPool();
}

void Brick::SendToPool() {
    PoolManager::Instance().brickPool->pool.Push(eng::Ref<BaseComponent>(this));
}

void Brick::OnGetFromPool() {
    GetNode().SetPosition(PARKING_POSITION);
    Col()->SetEnabled(false);
    Rb()->SetIsKinematic(true);
    BaseComponent::OnGetFromPool();
}

void Brick::OnGiveToPool() {
    // A reference stamped with life 4 stops matching once this makes it 5.
    ++_life;
    Col()->SetEnabled(false);
    GetNode().SetPosition(PARKING_POSITION);
    BaseComponent::OnGiveToPool();
}

void Brick::OnStart() {
    _propertyBlock = eng::MaterialPropertyBlock();
    if (_playerDataSo) {
        // A preset identity was only stored, so inserting it again is what applies its material.
        InsertData(_playerDataSo);
    } else {
        // A knocked-out character's colour would lie on the platform for nobody.
        const AllPlayerData& registry = *GameManager::Instance().AllPlayerData();
        const eng::Ref<game::PlayerDataSo> standing = registry.RandomStandingPlayerDataSo();
        // With nobody standing, any registered identity is taken.
        InsertData(standing ? standing : registry.RandomPlayerDataSo());
    }
}

void Brick::SetMaterial(eng::Ref<eng::Material> newMat) {
    RendOfObj()->SetSharedMaterial(std::move(newMat));
}

}  // namespace game

#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class Material;
}

namespace game {

class BaseBrickCreator;
class PlayerDataSo;

// The block the game is about. It is always a pooled object, in one of four states: pooled
// (inactive, collider off), taken (active at (0, 1000, 0), collider off, kinematic), on the
// platform (collider on as a trigger, kinematic: collectable), or in a column (parented to it,
// collider off). Its identity and material survive the pool. Final, so that looking a brick up
// on a collider's object (stacks and the autopilot do it many times a frame) matches its exact
// type instead of walking the class tree.
class Brick final : public BaseComponent {
public:
    // Where pooled and freshly taken bricks wait: the world up axis x 1000.
    static constexpr glm::vec3 PARKING_POSITION{0.0f, 1000.0f, 0.0f};

    eng::Ref<game::PlayerDataSo> PlayerDataSo() const { return _playerDataSo; }
    // Scene data: a preset identity of the template (may be absent).
    void PresetPlayerDataSo(eng::Ref<game::PlayerDataSo> playerDataSo) {
        _playerDataSo = std::move(playerDataSo);
    }
    // The creator that placed it on the platform; nothing reads it.
    eng::Ref<game::BaseBrickCreator> BaseBrickCreator() const { return _baseBrickCreator; }
    void SetBaseBrickCreator(eng::Ref<game::BaseBrickCreator> creator) {
        _baseBrickCreator = std::move(creator);
    }
    // The first renderer on the brick or its children, looked up on first read.
    eng::Ref<eng::Renderer> Rend();

    // Takes the identity and its shared material.
    void InsertData(eng::Ref<game::PlayerDataSo> playerData);
    // Collider on, as a trigger, kinematic: a character of its identity can now collect it.
    void MakeCollectable();
    // Collected (both arguments are ignored): collider off, the global collected event, back to the pool.
    void OnCollected(int index, eng::Node* newParent);
    // Dropped with its column (the argument is ignored): a destroy effect in its identity's
    // colour bursts where it stands, then it goes back to the pool.
    void ReleaseBrick(glm::vec3 startPoint);
    void SendToPool();
    // Advances each time the brick goes back to its pool: an action that captured it with an
    // older stamp refers to a life that is over, even when the pool has already reused it.
    unsigned Life() const { return _life; }

    void OnGetFromPool() override;
    void OnGiveToPool() override;

protected:
    // The brick's first frame, once per object: an identity-less brick takes a random one.
    void OnStart() override;

private:
    void SetMaterial(eng::Ref<eng::Material> newMat);

    eng::Ref<game::PlayerDataSo> _playerDataSo;
    eng::Ref<game::BaseBrickCreator> _baseBrickCreator;
    eng::MaterialPropertyBlock _propertyBlock;
    eng::Ref<eng::Renderer> _rend;
    unsigned _life = 0;
};

}  // namespace game

#include "game/bricks/BaseBrickCreator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "game/actors/AllPlayerData.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickActionManager.h"
#include "game/bricks/BrickDataSo.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PoolManager.h"

namespace game {

BaseBrickCreator::~BaseBrickCreator() = default;

template <class Prepare>
void BaseBrickCreator::CreatePile(glm::vec3 pos, glm::vec3 rot, int count, Prepare&& prepare) {
    PoolPattern& pool = PoolManager::Instance().brickPool->pool;
    // The pool makes a brick whenever it runs dry: without a ceiling, creators faster than the
    // characters collect would fill the memory.
    const int inPlay = pool.TakenCount();
    if (inPlay + count > _maxBricksInPlay) {
        if (!_reportedCeiling) {
            _reportedCeiling = true;
            eng::Log::Warning("Brick creator \"" + Name() + "\" skips its piles while they would take the " +
                              std::to_string(inPlay) + " bricks in play past the level's ceiling of " +
                              std::to_string(_maxBricksInPlay) + " (maxBricksInPlay)");
        }
        return;
    }
    for (int j = 0; j < count; ++j) {
        const eng::Ref<Brick> brick = pool.Pull<Brick>();
        prepare(brick);
        brick->GetNode().SetPositionAndRotation(pos + glm::vec3(0.0f, Height() * static_cast<float>(j), 0.0f),
                                                eng::Euler::ToQuaternion(rot));
    }
}

void BaseBrickCreator::CreateBricks(glm::vec3 pos, glm::vec3 rot, int count, bool isCollectable) {
    CreatePile(pos, rot, count, [isCollectable](const eng::Ref<Brick>& brick) {
        KeepIdentityInPlay(*brick);
        if (isCollectable)
            brick->MakeCollectable();
    });
}

void BaseBrickCreator::CreateBricks(glm::vec3 pos, glm::vec3 rot, int count, bool isCollectable,
                                    eng::Ref<BaseBrickCreator> brickCreator,
                                    std::vector<eng::Ref<Brick>>& bricksOnArea) {
    CreatePile(pos, rot, count, [&](const eng::Ref<Brick>& brick) {
        KeepIdentityInPlay(*brick);
        PlaceOnArea(brick, isCollectable, brickCreator, bricksOnArea);
    });
}

void BaseBrickCreator::CreateBricks(glm::vec3 pos, glm::vec3 rot, int count, bool isCollectable,
                                    eng::Ref<BaseBrickCreator> brickCreator,
                                    std::vector<eng::Ref<Brick>>& bricksOnArea,
                                    eng::Ref<PlayerDataSo> playerDataSo) {
    CreatePile(pos, rot, count, [&](const eng::Ref<Brick>& brick) {
        // The identity goes in before PlaceOnArea raises the event, so listeners see the new one.
        // It must not be null, since InsertData reads its material.
        brick->InsertData(playerDataSo);
        PlaceOnArea(brick, isCollectable, brickCreator, bricksOnArea);
    });
}

void BaseBrickCreator::KeepIdentityInPlay(Brick& brick) {
    // A brick new to the level has no identity yet: its first frame draws one in play.
    const eng::Ref<AllPlayerData> registry = GameManager::Instance().AllPlayerData();
    if (!brick.PlayerDataSo() || !registry || !registry->IsKnockedOut(brick.PlayerDataSo().Raw()))
        return;
    // With nobody left standing the brick keeps the knocked-out identity.
    if (const eng::Ref<PlayerDataSo> standing = registry->RandomStandingPlayerDataSo())
        brick.InsertData(standing);
}

void BaseBrickCreator::PlaceOnArea(const eng::Ref<Brick>& brick, bool isCollectable,
                                   const eng::Ref<BaseBrickCreator>& brickCreator,
                                   std::vector<eng::Ref<Brick>>& bricksOnArea) {
    // Listeners run before the brick is listed, made collectable or given its new creator.
    BrickActionManager::onBrickCreated.Invoke(*brick);
    bricksOnArea.push_back(brick);
    if (isCollectable)
        brick->MakeCollectable();
    brick->SetBaseBrickCreator(brickCreator);
}

float BaseBrickCreator::Height() {
    // The shared height is kept after the first read, so later changes to the asset don't reach
    // this creator.
    if (_height <= 0.0f)
        _height = BrickDataSo::SBrickDataSo()->brickData.brickHeight;
    return _height;
}

}  // namespace game

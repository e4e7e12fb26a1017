#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace game {

class Brick;
class PlayerDataSo;

// The base of the brick creators: the three ways of putting down a pile of bricks taken from
// the brick pool, `count` bricks stacked one brick height apart from `pos`, turned by `rot`
// (Euler angles in degrees).
class BaseBrickCreator : public BaseComponent {
public:
    // Scene data: the step between the bricks of a pile (0 or less: the shared brick height).
    void SetHeight(float height) { _height = height; }
    // Scene data: the most bricks the brick pool may have in play. A pile that would take them
    // past it is skipped, and the first skip is logged; no ceiling unless one is set.
    void SetMaxBricksInPlay(int maxBricks) { _maxBricksInPlay = maxBricks; }

protected:
    BaseBrickCreator() = default;
    virtual ~BaseBrickCreator() override = 0;

    // Bricks keep the identity they last had.
    void CreateBricks(glm::vec3 pos, glm::vec3 rot, int count, bool isCollectable);
    // Also raises the global created event and lists each brick in `bricksOnArea`.
    void CreateBricks(glm::vec3 pos, glm::vec3 rot, int count, bool isCollectable,
                      eng::Ref<BaseBrickCreator> brickCreator, std::vector<eng::Ref<Brick>>& bricksOnArea);
    // Also gives each brick `playerDataSo`.
    void CreateBricks(glm::vec3 pos, glm::vec3 rot, int count, bool isCollectable,
                      eng::Ref<BaseBrickCreator> brickCreator, std::vector<eng::Ref<Brick>>& bricksOnArea,
                      eng::Ref<PlayerDataSo> playerDataSo);

    float Height();

private:
    template <class Prepare>
    void CreatePile(glm::vec3 pos, glm::vec3 rot, int count, Prepare&& prepare);
    // A brick that last wore the colour of a knocked-out character takes one still in play.
    static void KeepIdentityInPlay(Brick& brick);
    static void PlaceOnArea(const eng::Ref<Brick>& brick, bool isCollectable,
                            const eng::Ref<BaseBrickCreator>& brickCreator,
                            std::vector<eng::Ref<Brick>>& bricksOnArea);

    float _height = 0.0f;  // world units
    int _maxBricksInPlay = std::numeric_limits<int>::max();
    bool _reportedCeiling = false;
};

}  // namespace game

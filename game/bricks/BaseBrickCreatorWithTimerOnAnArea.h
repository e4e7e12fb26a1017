#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/bricks/BaseBrickCreatorWithTimer.h"

namespace game {

class Brick;
class PlayerDataSo;
class RandomPointGeneratorOnRectangularArea;

// Puts each pile at a random point of the rectangle described by the generator on its own
// object, and keeps the list of its bricks that nobody has collected yet.
class BaseBrickCreatorWithTimerOnAnArea : public BaseBrickCreatorWithTimer {
public:
    const std::vector<eng::Ref<Brick>>& BricksOnScene() const { return _bricksOnScene; }

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

protected:
    void OnCreate() override;
    void OnTimerEnded() override;
    // The generator's point; none while there is no enabled generator on the object, which is
    // reported once.
    std::optional<glm::vec3> GetRandomPosOnArea() const;
    // Puts a pile of `count` at `point` and lists its bricks; with an identity every brick
    // takes it, without one they keep the identity they last had.
    void PlacePile(glm::vec3 point, int count, const eng::Ref<PlayerDataSo>& identity);

    std::vector<eng::Ref<Brick>> _bricksOnScene;

private:
    void OnBrickCollected(Brick& brickCollected);
    // Drops the listed bricks that went back to the pool without this creator hearing of a
    // collection (collected while it was disabled, say): the pool would hand them out again
    // and the list would keep them twice, growing without bound.
    void ForgetBricksGoneBack();

    // The life of each listed brick when it was placed, in the list's order.
    std::vector<unsigned> _livesOnScene;

    eng::Ref<RandomPointGeneratorOnRectangularArea> _randomPointGenerator;
    mutable bool _reportedNoPoint = false;
};

}  // namespace game

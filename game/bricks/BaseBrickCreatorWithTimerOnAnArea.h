#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/bricks/BaseBrickCreatorWithTimer.h"

namespace game {

class Brick;
class RandomPointGeneratorOnRectangularArea;

// Puts each pile at a random point of the rectangle described by the generator on its own
// object, and keeps the list of its bricks that nobody has collected yet.
class BaseBrickCreatorWithTimerOnAnArea : public BaseBrickCreatorWithTimer {
public:
    const std::vector<eng::Ref<Brick>>& BricksOnScene() const { return bricksOnScene; }

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

protected:
    void OnCreate() override;
    void OnTimerEnded() override;
    // The generator's point; none while there is no enabled generator on the object, which is
    // reported once.
    std::optional<glm::vec3> GetRandomPosOnArea() const;

    std::vector<eng::Ref<Brick>> bricksOnScene;

private:
    void OnBrickCollected(Brick& brickCollected);

    eng::Ref<RandomPointGeneratorOnRectangularArea> _randomPointGenerator;
    mutable bool _reportedNoPoint = false;
};

}  // namespace game

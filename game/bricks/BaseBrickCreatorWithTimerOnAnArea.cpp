#include "game/bricks/BaseBrickCreatorWithTimerOnAnArea.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickActionManager.h"
#include "game/bricks/RandomPointGeneratorOnRectangularArea.h"

namespace game {

void BaseBrickCreatorWithTimerOnAnArea::OnCreate() {
    _randomPointGenerator = GetComponent<RandomPointGeneratorOnRectangularArea>();
}

void BaseBrickCreatorWithTimerOnAnArea::SubscribeEvent() {
    BaseBrickCreatorWithTimer::SubscribeEvent();
    BrickActionManager::onBrickCollected.Add(this, &BaseBrickCreatorWithTimerOnAnArea::OnBrickCollected);
}

void BaseBrickCreatorWithTimerOnAnArea::UnsubscribeEvent() {
    BaseBrickCreatorWithTimer::UnsubscribeEvent();
    BrickActionManager::onBrickCollected.Remove(this, &BaseBrickCreatorWithTimerOnAnArea::OnBrickCollected);
}

void BaseBrickCreatorWithTimerOnAnArea::OnBrickCollected(Brick& brickCollected) {
    const auto it = std::find(bricksOnScene.begin(), bricksOnScene.end(), &brickCollected);
    if (it != bricksOnScene.end())
        bricksOnScene.erase(it);
}

std::optional<glm::vec3> BaseBrickCreatorWithTimerOnAnArea::GetRandomPosOnArea() const {
    std::optional<glm::vec3> point;
    if (_randomPointGenerator)
        point = _randomPointGenerator->getRandomPos.Invoke();
    if (!point && !_reportedNoPoint) {
        _reportedNoPoint = true;
        eng::Log::Warning("Brick creator \"" + Name() +
                          "\" has no enabled RandomPointGeneratorOnRectangularArea on its object: it places no "
                          "bricks");
    }
    return point;
}

void BaseBrickCreatorWithTimerOnAnArea::OnTimerEnded() {
    const std::optional<glm::vec3> point = GetRandomPosOnArea();
    if (!point)
        return;
    CreateBricks(*point, glm::vec3(0.0f), PileCount(), true, eng::Ref<BaseBrickCreator>(this), bricksOnScene);
}

}  // namespace game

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
    const auto it = std::find(_bricksOnScene.begin(), _bricksOnScene.end(), &brickCollected);
    if (it == _bricksOnScene.end())
        return;
    _livesOnScene.erase(_livesOnScene.begin() + (it - _bricksOnScene.begin()));
    _bricksOnScene.erase(it);
}

void BaseBrickCreatorWithTimerOnAnArea::ForgetBricksGoneBack() {
    size_t kept = 0;
    for (size_t i = 0; i < _bricksOnScene.size(); ++i) {
        if (!_bricksOnScene[i] || _bricksOnScene[i]->Life() != _livesOnScene[i])
            continue;
        _bricksOnScene[kept] = _bricksOnScene[i];
        _livesOnScene[kept] = _livesOnScene[i];
        ++kept;
    }
    _bricksOnScene.resize(kept);
    _livesOnScene.resize(kept);
}

void BaseBrickCreatorWithTimerOnAnArea::PlacePile(glm::vec3 point, int count,
                                                  const eng::Ref<PlayerDataSo>& identity) {
    ForgetBricksGoneBack();
    const size_t listed = _bricksOnScene.size();
    const eng::Ref<BaseBrickCreator> self(this);
    if (identity) {
        CreateBricks(point, glm::vec3(0.0f), count, true, self, _bricksOnScene, identity);
    } else {
        CreateBricks(point, glm::vec3(0.0f), count, true, self, _bricksOnScene);
    }
    for (size_t i = listed; i < _bricksOnScene.size(); ++i)
        _livesOnScene.push_back(_bricksOnScene[i]->Life());
}

std::optional<glm::vec3> BaseBrickCreatorWithTimerOnAnArea::GetRandomPosOnArea() const {
    std::optional<glm::vec3> point;
    if (_randomPointGenerator)
        point = _randomPointGenerator->getRandomPos.Invoke();
    if (!point && !_reportedNoPoint) {
        _reportedNoPoint = true;
        eng::Log::Warning(
            "Brick creator \"" + Name() +
            "\" has no enabled RandomPointGeneratorOnRectangularArea on its object: it places no "
            "bricks");
    }
    return point;
}

void BaseBrickCreatorWithTimerOnAnArea::OnTimerEnded() {
    const std::optional<glm::vec3> point = GetRandomPosOnArea();
    if (!point)
        return;
    // The empty identity selects the overload that lets bricks keep their own.
    PlacePile(*point, PileCount(), {});
}

}  // namespace game

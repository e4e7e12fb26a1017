/*
 * Offsets a stored centre by two independent draws to give a ground point. OnCreate reads the
 * node's position and halves the extents, so later changes to either have no effect. While
 * subscribed, GetRandomPos can also be reached through the getRandomPos event.
 */
#include "game/bricks/RandomPointGeneratorOnRectangularArea.h"

#include "engine/core/Random.h"

namespace game {

void RandomPointGeneratorOnRectangularArea::OnCreate() {
    _centerPoint = GetNode().Position();
    _halfVerticalLength = _verticalLength * 0.5f;
    _halfHorizontalLength = _horizontalLength * 0.5f;
}

void RandomPointGeneratorOnRectangularArea::SubscribeEvent() {
    BaseComponent::SubscribeEvent();
    getRandomPos.Add(this, &RandomPointGeneratorOnRectangularArea::GetRandomPos);
}

void RandomPointGeneratorOnRectangularArea::UnsubscribeEvent() {
    BaseComponent::UnsubscribeEvent();
    getRandomPos.Remove(this, &RandomPointGeneratorOnRectangularArea::GetRandomPos);
}

glm::vec3 RandomPointGeneratorOnRectangularArea::GetRandomPos() const {
    // A centre x of 10 and a horizontal length of 4 give x between 8 and 12.
    const float x = _centerPoint.x + eng::Random::Range(-_halfHorizontalLength, _halfHorizontalLength);
    const float z = _centerPoint.z + eng::Random::Range(-_halfVerticalLength, _halfVerticalLength);
    return {x, 0.0f, z};
}

}  // namespace game

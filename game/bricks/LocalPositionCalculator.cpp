/*
 * Fills two tables of slot offsets when the component awakes and afterwards only reads them.
 * CalculatePositions takes the step between slots from Length and Height, and both public lookups
 * go through SlotAt for the range check. Until OnAwake has run the tables are empty, so any lookup
 * throws.
 */
#include "game/bricks/LocalPositionCalculator.h"

#include "engine/core/Errors.h"
#include "game/bricks/BrickDataSo.h"

namespace game {
namespace {

glm::vec3 SlotAt(const std::vector<glm::vec3>& slots, int index) {
    if (index < 0 || index >= static_cast<int>(slots.size())) {
        throw eng::IndexOutOfRangeError("slot " + std::to_string(index) + " of " +
                                        std::to_string(slots.size()));
    }
    return slots[static_cast<size_t>(index)];
}

}  // namespace

glm::vec3 LocalPositionCalculator::GetForwardPosWithIndex(int itemCount) const {
    return SlotAt(_localForwardPositions, itemCount);
}

glm::vec3 LocalPositionCalculator::GetUpwardPosWithIndex(int itemCount) const {
    return SlotAt(_localUpwardsPositions, itemCount);
}

void LocalPositionCalculator::OnAwake() {
    CalculatePositions(_positionCount);
}

void LocalPositionCalculator::CalculatePositions(int maxItemCount) {
    _localForwardPositions.clear();
    _localUpwardsPositions.clear();
    for (int i = 0; i < maxItemCount; ++i) {
        // Backward is negative Z: with a length of 0.5, slot 3 lies at z = -1.5. Slot 0 is the
        // origin in both lists.
        _localForwardPositions.emplace_back(0.0f, 0.0f, -Length() * static_cast<float>(i));
        _localUpwardsPositions.emplace_back(0.0f, Height() * static_cast<float>(i), 0.0f);
    }
}

float LocalPositionCalculator::Length() {
    // A positive step is kept once found, so the shared brick data is not asked again for each
    // slot.
    if (_length <= 0.0f)
        _length = BrickDataSo::SBrickDataSo()->brickData.brickLength;
    return _length;
}

float LocalPositionCalculator::Height() {
    if (_height <= 0.0f)
        _height = BrickDataSo::SBrickDataSo()->brickData.brickHeight;
    return _height;
}

}  // namespace game

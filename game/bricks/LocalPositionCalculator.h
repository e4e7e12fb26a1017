#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/foundation/SingletonMono.h"

namespace game {

// The slot grid of a character's load, computed once at creation: upward slot i is i brick
// heights above a pile's foot (a column's i-th brick; a character's height on n columns);
// backward slot i is i brick lengths behind the origin.
class LocalPositionCalculator : public SingletonMono<LocalPositionCalculator> {
public:
    // Scene data, read at creation: the number of slots of each list, and optional steps
    // (0 or less: taken from the shared brick data).
    void SetPositionCount(int positionCount) { _positionCount = positionCount; }
    void SetLength(float length) { _length = length; }
    void SetHeight(float height) { _height = height; }

    int PositionCount() const { return static_cast<int>(_localUpwardsPositions.size()); }
    // Slot `itemCount` of each list; an index outside [0, slot count) throws IndexOutOfRangeError.
    glm::vec3 GetForwardPosWithIndex(int itemCount) const;
    glm::vec3 GetUpwardPosWithIndex(int itemCount) const;

protected:
    void OnAwake() override;

private:
    void CalculatePositions(int maxItemCount);
    float Length();
    float Height();

    int _positionCount = 0;
    float _length = 0.0f;  // world units
    float _height = 0.0f;  // world units
    std::vector<glm::vec3> _localForwardPositions;
    std::vector<glm::vec3> _localUpwardsPositions;
};

}  // namespace game

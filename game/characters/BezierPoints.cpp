/*
 * Lays four control nodes on the straight line between two positions. The steps pass their results
 * on through the nodes and the cached fields: the ends are placed first, distance and direction
 * are read back from them, and the inner nodes come last, so the order of calls matters.
 */
#include "game/characters/BezierPoints.h"

#include <glm/geometric.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
// At or below this distance the end nodes count as one point, with no direction between them.
constexpr float MIN_DIRECTION_LENGTH = 0.00001f;
}  // namespace

void BezierPoints::CalculateRandomPath(glm::vec3 firstPos, glm::vec3 lastPos) {
    SetPointPosition(0, firstPos);
    SetPointPosition(3, lastPos);
    CalculateDistance();
    CalculateDir();
    CalculateOtherPoints();
}

void BezierPoints::CalculateDistance() {
    _dist = glm::distance(PointPosition(0), PointPosition(3));
    _distDividedThree = _dist / 3.0f;
}

void BezierPoints::CalculateDir() {
    const glm::vec3 offset = PointPosition(3) - PointPosition(0);
    const float length = glm::length(offset);
    // Dividing by a zero length would give NaN; the zero direction puts both inner nodes on node 0
    // instead.
    _dir = length > MIN_DIRECTION_LENGTH ? offset / length : glm::vec3(0.0f);
}

void BezierPoints::CalculateOtherPoints() {
    SetPointPosition(1, PointPosition(0) + _dir * _distDividedThree);
    // For ends at x = 0 and x = 9 a third is 3, so the inner nodes land on 3 and 6.
    SetPointPosition(2, PointPosition(0) + _dir * 2.0f * _distDividedThree);
}

glm::vec3 BezierPoints::PointPosition(size_t index) const {
    if (index >= _points.size())
        throw eng::IndexOutOfRangeError();
    return _points[index]->GetNode().Position();
}

void BezierPoints::SetPointPosition(size_t index, glm::vec3 position) const {
    if (index >= _points.size())
        throw eng::IndexOutOfRangeError();
    _points[index]->GetNode().SetPosition(position);
}

}  // namespace game

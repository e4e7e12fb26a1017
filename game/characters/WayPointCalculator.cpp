/*
 * Builds a route by storing its ends, measuring their distance and pulling one pooled point per
 * whole spacing. A point is first placed on the line; it is aimed, and perhaps shifted, only when
 * its successor is created. The points stay in _points across calls until ClearRoute pushes them
 * back to the pool.
 */
#include "game/characters/WayPointCalculator.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "game/characters/Point.h"
#include "game/foundation/PoolManager.h"

namespace game {

void WayPointCalculator::CalculateRandomRoute(glm::vec3 startPoint, glm::vec3 endPoint) {
    _startPosition = startPoint;
    _endPosition = endPoint;
    CalculateDistance();
    // A distance equal to the spacing passes this test and lays one point, exactly at the end.
    if (_distance < _maxDistanceBetweenPoints)
        return;
    CalculatePoints();
}

void WayPointCalculator::CalculateRandomRoute(const eng::Node& startPoint, const eng::Node& endPoint) {
    CalculateRandomRoute(startPoint.Position(), endPoint.Position());
}

void WayPointCalculator::ClearRoute() {
    Pool& pointPool = *PoolManager::Instance().pointPool;
    for (const eng::Ref<Point>& point : _points) {
        // A point destroyed with its scene is simply gone.
        if (point)
            pointPool.pool.Push(point);
    }
    _points.clear();
}

void WayPointCalculator::CalculateDistance() {
    _distance = glm::distance(_startPosition, _endPosition);
}

void WayPointCalculator::CalculatePoints() {
    _distanceBetweenPoints = _distance / _maxDistanceBetweenPoints;
    // Truncation drops the partial spacing: distance 10 at spacing 3 gives 3.33, so 3 points at t
    // = 0.3, 0.6 and 0.9.
    _nodeCount = static_cast<int>(_distanceBetweenPoints);
    for (int i = 1; i <= _nodeCount; ++i) {
        const float t = std::clamp(static_cast<float>(i) / _distanceBetweenPoints, 0.0f, 1.0f);
        // The flag concerns the point before the new one, so passing false for the last point
        // keeps the second-to-last on the line.
        CreatePoints(_startPosition + (_endPosition - _startPosition) * t, i != _nodeCount);
    }
}

void WayPointCalculator::CreatePoints(glm::vec3 targetPos, bool useRandom) {
    const eng::Ref<Point> point = PoolManager::Instance().pointPool->pool.Pull<Point>();
    point->GetNode().SetPosition(targetPos);
    _points.push_back(point);
    // The first point of an empty route has no predecessor to aim or shift.
    if (_points.size() < 2)
        return;
    Point& previous = *_points[_points.size() - 2];
    // Aiming has to come before the shift, because Randomize moves the point along its right axis,
    // which is square to the line only once the point faces its successor.
    previous.LookAt(point->GetNode());
    if (useRandom)
        Randomize(previous);
}

void WayPointCalculator::Randomize(Point& pointToRandomize) const {
    const float offset = eng::Random::Range(-_randomVal, _randomVal);
    eng::Node& node = pointToRandomize.GetNode();
    node.SetPosition(node.Position() + node.Right() * offset);
}

}  // namespace game

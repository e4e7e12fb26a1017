#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class Node;
}

namespace game {

class Point;

// Lays wavering routes: from a start to an end, ⌊distance / spacing⌋ points from the point pool
// at spacing, 2 x spacing, ... along the line (the start gets none; the last one falls short of
// the end unless the distance is a whole multiple of the spacing). Each point faces the next,
// and every point but the last two is pushed sideways by up to the jitter, at right angles to
// the line. Ends nearer than the spacing lay nothing.
class WayPointCalculator : public BaseComponent {
public:
    // Scene data, in world units.
    void SetMaxDistanceBetweenPoints(float spacing) { _maxDistanceBetweenPoints = spacing; }
    void SetRandomVal(float jitter) { _randomVal = jitter; }
    float MaxDistanceBetweenPoints() const { return _maxDistanceBetweenPoints; }

    // The current route, first point first.
    const std::vector<eng::Ref<Point>>& Points() const { return _points; }
    // Points of the last route laid; kept when a route lays nothing.
    int NodeCount() const { return _nodeCount; }
    // The last laid route's length in spacings, unrounded.
    float DistanceBetweenPoints() const { return _distanceBetweenPoints; }

    // Appends a route to the current one (clear it first for a fresh route); the first new point
    // turns the previous last one towards itself.
    void CalculateRandomRoute(glm::vec3 startPoint, glm::vec3 endPoint);
    void CalculateRandomRoute(const eng::Node& startPoint, const eng::Node& endPoint);
    // Empties the route and gives its points back to the point pool, so the pool holds no more
    // points than the longest route ever laid.
    void ClearRoute();

private:
    void CalculateDistance();
    void CalculatePoints();
    void CreatePoints(glm::vec3 targetPos, bool useRandom);
    void Randomize(Point& pointToRandomize) const;

    float _maxDistanceBetweenPoints = 0.0f;  // world units
    float _randomVal = 0.0f;                 // world units: the largest sideways push of a point
    glm::vec3 _startPosition{0.0f};
    glm::vec3 _endPosition{0.0f};
    int _nodeCount = 0;
    float _distanceBetweenPoints = 0.0f;
    float _distance = 0.0f;
    std::vector<eng::Ref<Point>> _points;
};

}  // namespace game

/*
 * Advances an index by at most one per frame, so points lying close together are still passed one
 * frame at a time.
 */
#include "game/characters/WayPointFollower.h"

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "game/characters/Point.h"

namespace game {

void WayPointFollower::OnUpdate() {
    if (wayPoints.empty())
        return;
    const Point& current = *wayPoints.at(static_cast<size_t>(_currentWayPoint));
    const bool reached = glm::distance(GetNode().Position(), current.GetNode().Position()) < minDistance;
    // The bound keeps the index valid: with 3 points it stops at 2.
    if (reached && _currentWayPoint + 1 < static_cast<int>(wayPoints.size()))
        ++_currentWayPoint;
}

}  // namespace game

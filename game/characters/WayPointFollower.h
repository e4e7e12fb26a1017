#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace game {

class Point;

// Tracks progress along a fixed list of points: moves on to the next point once the node is
// within reach of the current one, and stays on the last. It moves nothing itself.
class WayPointFollower : public BaseComponent {
public:
    // Scene data.
    std::vector<eng::Ref<Point>> wayPoints;
    float minDistance = 0.1f;  // world units, strict

    int CurrentWayPoint() const { return _currentWayPoint; }

protected:
    void OnUpdate() override;

private:
    int _currentWayPoint = 0;
};

}  // namespace game

#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

// The four control nodes of a cubic Bezier curve (index 0 the start, 3 the end), which a
// Bezier follows.
class BezierPoints : public eng::Component {
public:
    // The control nodes, held through their objects.
    const std::vector<eng::Ref<eng::SceneObject>>& Points() const { return _points; }

    // Puts node 0 on `firstPos`, node 3 on `lastPos` and nodes 1 and 2 a third and two thirds
    // of the way between them: the curve is the straight segment, travelled at an even pace.
    // Fewer than four nodes throw IndexOutOfRangeError.
    void CalculateRandomPath(glm::vec3 firstPos, glm::vec3 lastPos);

    // Scene data.
    void SetPoints(std::vector<eng::Ref<eng::SceneObject>> points) { _points = std::move(points); }

private:
    void CalculateDistance();
    void CalculateDir();
    void CalculateOtherPoints();
    glm::vec3 PointPosition(size_t index) const;
    void SetPointPosition(size_t index, glm::vec3 position) const;

    std::vector<eng::Ref<eng::SceneObject>> _points;
    glm::vec3 _dir{0.0f};  // unit, from node 0 to node 3; zero when they coincide
    float _dist = 0.0f;
    float _distDividedThree = 0.0f;
};

}  // namespace game

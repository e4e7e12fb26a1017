#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class SceneObject;
}

namespace game {

class BezierPoints;

// Moves a target node along the cubic Bezier curve of a BezierPoints at a steady parameter
// rate of speedMult per second (scaled time), one step per frame from the frame of the call.
// The control nodes are read anew at every step, so moving them bends the path underway. The
// parameter is advanced before each position and not clamped, so the last position lies just
// past the end; the run ends at the following step with the parameter back at 0.
class Bezier : public eng::Component {
public:
    // Starts a run from parameter 0. A second call during a run starts a second run on the same
    // parameter, which then advances twice per frame.
    void StartFollowing(eng::Ref<BezierPoints> bezierPoints);

    float TParam() const { return _tParam; }

    // Scene data.
    void SetTarget(eng::Ref<eng::SceneObject> target) { _target = std::move(target); }
    void SetSpeedMult(float perSecond) { _speedMult = perSecond; }

protected:
    void OnStart() override { _tParam = 0.0f; }

private:
    eng::Routine GoByRoute(eng::Ref<BezierPoints> bezierPoints);

    eng::Ref<eng::SceneObject> _target;  // the moved node, held through its object
    float _speedMult = 0.0f;             // curve parameter per second
    float _tParam = 0.0f;
    glm::vec3 _desiredPos{0.0f};
    glm::vec3 _p0{0.0f};
    glm::vec3 _p1{0.0f};
    glm::vec3 _p2{0.0f};
    glm::vec3 _p3{0.0f};
};

}  // namespace game

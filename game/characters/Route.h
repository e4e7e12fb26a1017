#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

// Describes a curve by its control nodes for the editor's debug view, which marks it at
// parameter steps of Segment(); nothing in play reads it.
class Route : public eng::Component {
public:
    std::vector<eng::Ref<eng::SceneObject>> controlPoints;  // the control nodes, held through their objects

    float Segment() const { return _segment; }
    void SetSegment(float step) { _segment = step; }

private:
    float _segment = 0.0f;  // curve parameter between two marks
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"

namespace eng {

// Stacks the rectangles of its object's active children from the top of its own rectangle
// down, in sibling order (sibling 0 on top), each child keeping its size: reordering the
// children reorders the stack. Distances are in the parent's units (canvas units under a
// canvas). Lays out when enabled, after every frame's updates (so a reorder made during the
// updates shows in the same frame), and on LayOut(). Children without a RectTransform are
// left where they are and take no room.
class VerticalLayoutGroup : public Component {
public:
    enum class Alignment { Left, Center, Right };

    float paddingTop = 0.0f;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float spacing = 0.0f;  // between neighbouring children
    Alignment childAlignment = Alignment::Center;

    void LayOut();

protected:
    void OnEnable() override { LayOut(); }
    void OnLateUpdate() override { LayOut(); }
};

}  // namespace eng

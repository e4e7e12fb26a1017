/*
 * Stacks children by carrying one top edge downwards: each child is positioned so that its own
 * bounds touch that edge, then the edge drops by the child's height and the spacing.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void VerticalLayoutGroup::LayOut() {
    if (const Ref<RectTransform> own = GetComponent<RectTransform>()) {
        // Refreshed before any rectangle is measured below.
        if (Canvas* canvas = own->GetCanvas())
            canvas->Refresh();
    }
    // Children's nodes sit in this node's space, whose origin is this rectangle's pivot.
    const Rect area = RectTransform::ParentRect(&GetNode());
    const float left = area.min.x + paddingLeft;
    const float right = area.max.x - paddingRight;
    float top = area.max.y - paddingTop;
    for (Node* child : GetNode().Children()) {
        // Skipped before the top edge moves, so an inactive child leaves no gap.
        if (!child->Owner().ActiveSelf())
            continue;
        const Ref<RectTransform> rect = child->Owner().GetComponent<RectTransform>();
        if (!rect)
            continue;
        const Rect bounds = rect->LocalRect();
        float x = 0.0f;
        switch (childAlignment) {
            case Alignment::Left:
                x = left - bounds.min.x;
                break;
            case Alignment::Center:
                x = (left + right) * 0.5f - bounds.Center().x;
                break;
            case Alignment::Right:
                x = right - bounds.max.x;
                break;
        }
        // With top at 90 and bounds from -20 to 20, the child goes to y = 70 and covers 50 to 90.
        // With a spacing of 5 the next top is 45.
        const glm::vec3 placed(x, top - bounds.max.y, child->LocalPosition().z);
        // An unchanged child is not touched, so it does not count as moved.
        if (placed != child->LocalPosition())
            child->SetLocalPosition(placed);
        top -= bounds.Size().y + spacing;
    }
}

}  // namespace eng

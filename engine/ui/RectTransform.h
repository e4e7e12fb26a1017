#pragma once

#include <array>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;
class Node;

// The rectangle a UI element covers, laid out inside its parent's rectangle. Anchors are
// fractions of the parent's rectangle (min bottom left, max top right); the pivot is a fraction
// of this rectangle; the size delta is the size beyond the anchors' span and the anchored
// position is the pivot's offset from the anchors' reference point, both in the parent's units
// (canvas units under a canvas). The node carries the element: its local position is the
// pivot in the parent's space, so under a root canvas a node's world position is its pivot in
// screen pixels, and node moves, scales and rotations move the rectangle with it. Changing a
// rectangle keeps the anchored positions of the elements inside it, so anchored elements follow
// their parent. A parent without a rectangle counts as an empty one at its origin.
class RectTransform final : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 size);
    // Read from and written to the node's local position (its z is kept).
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // The rectangle in this element's own units, relative to its pivot.
    Rect LocalRect() const;
    // The rectangle's corners as the node places them (bottom left, top left, top right, bottom
    // right): world positions under a world-space canvas, pixels in x and y under a screen-space one.
    std::array<glm::vec3, 4> WorldCorners() const;
    // Under a screen-space canvas, the screen area covered, in pixels (origin bottom left, y up):
    // the bounds of the rectangle's corners as the node places them.
    Rect ScreenRect() const;
    // Under a screen-space canvas, true when the screen point falls inside the rectangle as
    // placed (rotation included); false when the node's scale flattens it.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // The canvas this element is drawn on: the outermost Canvas on this object or above it;
    // null when there is none.
    Canvas* GetCanvas() const;

    // The rectangle that a child of `parent` is laid out in, in the parent's units.
    static Rect ParentRect(const Node* parent);

private:
    friend class Canvas;

    glm::vec2 AnchorReference() const;
    // Without bringing the canvas up to date first (the canvas itself uses these while it lays out).
    glm::vec2 RawAnchoredPosition() const;
    void ApplyAnchoredPosition(glm::vec2 position);
    // Runs a change that may move anchors' reference points, keeping the anchored positions
    // of this element and every element below it.
    template <class F>
    void KeepingAnchoredPositions(F&& change);
    // Every element below `node`, parents before children, with its anchored position.
    static void CollectAnchoredBelow(const Node& node,
                                     std::vector<std::pair<RectTransform*, glm::vec2>>& kept);
    void RefreshCanvas() const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
};

}  // namespace eng

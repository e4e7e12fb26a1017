#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

// The rectangle a UI element covers, laid out inside its parent's rectangle. Anchors are
// fractions of the parent's rectangle (min bottom left, max top right); the pivot is a fraction
// of this rectangle; the anchored position is the pivot's offset from the anchors' reference
// point, and the size delta is the size beyond the anchors' span, both in canvas units. The
// node's local scale (x, y) scales the rectangle about its pivot, and its children with it;
// rotation is not taken into account. The object carrying the root Canvas covers the screen.
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor) { _anchorMin = anchor; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor) { _anchorMax = anchor; }
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { _anchoredPosition = position; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 size) { _sizeDelta = size; }

    // The rectangle in this element's own canvas units, relative to its pivot.
    Rect LocalRect() const;
    // The rectangle on the screen in pixels (origin bottom left, y up). Without a canvas above
    // it, the parents' rectangles are laid out as if the screen were the canvas.
    Rect ScreenRect() const;
    // The canvas this element is drawn on: the nearest Canvas on this object or above it; null
    // when there is none.
    Canvas* GetCanvas() const;

private:
    struct Placement {
        glm::vec2 pivot;  // screen pixels
        glm::vec2 scale;  // pixels per canvas unit, along x and y
        glm::vec2 size;   // canvas units
    };
    Placement Place() const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
};

}  // namespace eng

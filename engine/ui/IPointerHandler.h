#pragma once

#include "engine/ui/PointerEvent.h"

namespace eng {

// A component that takes presses on its UI element (or on a graphic below it, when nothing
// between them takes them). The element pressed gets OnPointerDown, then OnPointerDrag on held
// frames in which the pointer moved, then OnPointerUp wherever the pointer is released, then
// OnPointerClick when it is released over the same element. Calls come from the event system
// while the component is enabled and its object active, each guarded by the engine.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    // True for elements that overlay the play area and leave the press to the 3D world too.
    virtual bool PassesPressToWorld() const { return false; }
};

}  // namespace eng

#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Screen.h"

namespace eng {

// Fits its object's RectTransform, a child of a screen-space root canvas, to the screen's safe
// area, so the elements anchored inside it stay clear of notches and system bars. Follows the
// screen's size and insets when enabled and in every frame's updates (before the late updates'
// layouts); a frame that changes nothing moves nothing.
class SafeArea : public Component {
public:
    // Fits the rectangle now.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void OnUpdate() override { Apply(); }

private:
    int _appliedWidth = 0;  // pixels, as last fitted; 0 before the first fit
    int _appliedHeight = 0;
    ScreenInsets _appliedInsets;
};

}  // namespace eng

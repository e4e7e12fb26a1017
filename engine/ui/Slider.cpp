/*
 * Keeps one value and shows it by moving the horizontal anchors of two optional rectangles,
 * redrawing after every change of value or rectangle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <utility>

#include "engine/ui/RectTransform.h"

namespace eng {

void Slider::SetValue(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.5 on a slider already at 1 raises no event.
    if (clamped == _value)
        return;
    _value = clamped;
    UpdateVisuals();
    // Raised last, so listeners find the value and the anchors already updated.
    onValueChanged.Invoke(_value);
}

void Slider::SetFillRect(Ref<RectTransform> fill) {
    _fillRect = std::move(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> handle) {
    _handleRect = std::move(handle);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    if (_fillRect) {
        _fillRect->SetAnchorMin({0.0f, _fillRect->AnchorMin().y});
        _fillRect->SetAnchorMax({_value, _fillRect->AnchorMax().y});
    }
    if (_handleRect) {
        _handleRect->SetAnchorMin({_value, _handleRect->AnchorMin().y});
        _handleRect->SetAnchorMax({_value, _handleRect->AnchorMax().y});
    }
}

}  // namespace eng

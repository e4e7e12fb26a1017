#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {

class RectTransform;

// A bar with a value from 0 to 1, shown by a fill stretched from the left edge and a handle
// at the value's place along the bar (both optional, children of the bar's area).
class Slider : public Component {
public:
    // Raised with the new value whenever it changes.
    Event<void(float)> onValueChanged;

    float Value() const { return _value; }
    // Clamped into [0, 1].
    void SetValue(float value);

    Ref<RectTransform> FillRect() const { return _fillRect; }
    void SetFillRect(Ref<RectTransform> fill);
    Ref<RectTransform> HandleRect() const { return _handleRect; }
    void SetHandleRect(Ref<RectTransform> handle);

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    void UpdateVisuals();

    float _value = 0.0f;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

}  // namespace eng

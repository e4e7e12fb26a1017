/*
 * Runs onClick under the engine's guard if the button was interactable at both press and click.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"

namespace eng {

void Button::OnPointerDown(const PointerEvent& /*event*/) {
    _pressedWhileInteractable = _interactable;
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    // Enabling the button between press and click is not enough.
    if (!_interactable || !_pressedWhileInteractable)
        return;
    Engine::Guard(*this, "onClick", [this] { onClick.Invoke(); });
}

}  // namespace eng

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerHandler.h"

namespace eng {

// A clickable element: a click is a press and a release both over the button (over a graphic
// of its object or below it) while it is interactable, enabled and active. Its object needs a
// raycast-target graphic to be hit.
class Button : public Component, public IPointerHandler {
public:
    // Raised once per click; the engine logs a listener's exception and the frame goes on
    // (later listeners of that click are skipped).
    Event<void()> onClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // The press on a collider stays reachable beside the UI press.
    using Component::OnPointerDown;

    // True for a button that overlays the play area (a tap-anywhere panel): its press also
    // reaches the colliders behind it. False by default.
    void SetPassesPressToWorld(bool passes) { _passesPressToWorld = passes; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    bool PassesPressToWorld() const override { return _passesPressToWorld; }

private:
    bool _interactable = true;
    bool _passesPressToWorld = false;
    bool _pressedWhileInteractable = false;
};

}  // namespace eng

#pragma once

#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerHandler.h"

namespace eng {

class RectTransform;

// An on-screen stick that appears where a press lands inside its area (the rectangle of its
// own object, which needs a raycast-target graphic). The background (a centred-pivot element)
// jumps to the press, the handle (a child of the background) follows the drag within the
// background's radius, and the axes report the handle's offset as a fraction of that radius.
// Released, disabled or deactivated, it hides its background and reads zero. The press it
// takes also reaches the 3D world: the stick overlays the play area.
class FloatingJoystick : public Component, public IPointerHandler {
public:
    // In [-1, 1]; positive right and up. Zero while not pressed.
    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    // Length at most 1.
    glm::vec2 Direction() const { return _input; }

    Ref<RectTransform> Background() const { return _background; }
    void SetBackground(Ref<RectTransform> background) { _background = std::move(background); }
    Ref<RectTransform> Handle() const { return _handle; }
    void SetHandle(Ref<RectTransform> handle) { _handle = std::move(handle); }
    // How far the handle may travel, as a fraction of the background's half width.
    float HandleRange() const { return _handleRange; }
    void SetHandleRange(float range) { _handleRange = range; }
    // Offsets shorter than this fraction of the radius read as zero.
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float deadZone) { _deadZone = deadZone; }
    // The handle's largest offset, in the background's units: half its width times the range.
    float Radius() const;
    // The same on screen, in pixels (0 without a background): how far a thumb must push for a
    // full reading.
    float RadiusPixels() const;

    // The press on a collider stays reachable beside the UI press.
    using Component::OnPointerDown;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool PassesPressToWorld() const override { return true; }

protected:
    void OnEnable() override { Release(); }
    void OnDisable() override { Release(); }

private:
    void Release();

    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;
    float _handleRange = 1.0f;
    float _deadZone = 0.0f;
    glm::vec2 _input{0.0f};
};

}  // namespace eng

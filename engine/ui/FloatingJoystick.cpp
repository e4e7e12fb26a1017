/*
 * Turns a press into stick input. OnPointerDown puts the background at the press and shows it,
 * then relies on OnPointerDrag, which computes the input for later moves too. Release, shared by
 * pointer-up, enabling and disabling, returns everything to rest.
 */
#include "engine/ui/FloatingJoystick.h"

#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float FloatingJoystick::Radius() const {
    return _background ? _background->LocalRect().Size().x * 0.5f * _handleRange : 0.0f;
}

float FloatingJoystick::RadiusPixels() const {
    return _background ? _background->ScreenRect().Size().x * 0.5f * _handleRange : 0.0f;
}

void FloatingJoystick::OnPointerDown(const PointerEvent& event) {
    if (!_background)
        return;
    // Under a root canvas a node's world position is in screen pixels.
    Node& node = _background->GetNode();
    node.SetPosition(glm::vec3(event.position, node.Position().z));
    _background->GetSceneObject().SetActive(true);
    // The background's pivot is now at the press, so the offset is zero and the handle starts
    // centred.
    OnPointerDrag(event);
}

void FloatingJoystick::OnPointerDrag(const PointerEvent& event) {
    if (!_background)
        return;
    const glm::vec2 centre(_background->GetNode().Position());
    const glm::vec2 radiusPixels = _background->ScreenRect().Size() * 0.5f * _handleRange;
    if (radiusPixels.x <= 0.0f || radiusPixels.y <= 0.0f)
        return;
    // With a 100-pixel radius, an offset of (30, 40) reads (0.3, 0.4), while (300, 400) has length
    // 5 and is cut to (0.6, 0.8), keeping its direction.
    glm::vec2 input = (event.position - centre) / radiusPixels;
    const float length = glm::length(input);
    if (length < _deadZone) {
        input = glm::vec2(0.0f);
    } else if (length > 1.0f) {
        input /= length;
    }
    _input = input;
    if (_handle)
        _handle->SetAnchoredPosition(_input * _background->LocalRect().Size() * 0.5f * _handleRange);
}

void FloatingJoystick::OnPointerUp(const PointerEvent& /*event*/) {
    Release();
}

void FloatingJoystick::Release() {
    _input = glm::vec2(0.0f);
    if (_handle)
        _handle->SetAnchoredPosition(glm::vec2(0.0f));
    if (_background)
        _background->GetSceneObject().SetActive(false);
}

}  // namespace eng

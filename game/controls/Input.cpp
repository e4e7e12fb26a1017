/*
 * Polls the pointer once a frame and calls at most one press handler for it. The platform found at
 * start selects the touch or the mouse path, and that choice is not made again in later frames.
 * Derived schemes supply the reactions by overriding the handlers.
 */
#include "game/controls/Input.h"

#include "engine/input/InputState.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"

namespace game {

// An override must call this one, or _isTouchScreen stays false and a phone takes the mouse path.
void Input::OnStart() {
    TouchSettings();
}

void Input::OnUpdate() {
    GetInput();
}

void Input::OnTapDown() {
    TouchOnUI();
}

void Input::TouchSettings() {
    const eng::RuntimePlatform platform = eng::Application::Platform();
    if (platform == eng::RuntimePlatform::Android || platform == eng::RuntimePlatform::IPhonePlayer) {
        _isTouchScreen = true;
        eng::InputState::SetMultiTouchEnabled(false);
    } else {
        _isTouchScreen = false;
    }
}

void Input::GetInput() {
    if (_isTouchScreen) {
        TouchControl();
    } else {
        MouseControl();
    }
}

void Input::TouchControl() {
    // GetTouch(0) needs at least one touch, so a frame without any ends here and raises nothing.
    if (eng::InputState::TouchCount() == 0)
        return;
    switch (eng::InputState::GetTouch(0).phase) {
        case eng::TouchPhase::Began:
            OnTapDown();
            break;
        case eng::TouchPhase::Moved:
            OnTapHold();
            break;
        case eng::TouchPhase::Stationary:
            OnTapHoldAndNotMove();
            break;
        case eng::TouchPhase::Ended:
            OnTapUp();
            break;
        case eng::TouchPhase::Canceled:
            break;
    }
}

void Input::MouseControl() {
    // The press is tested before the hold, so a frame on which both are true raises only
    // OnTapDown.
    if (eng::InputState::GetMouseButtonDown(0)) {
        OnTapDown();
    } else if (eng::InputState::GetMouseButton(0)) {
        OnTapHold();
    } else if (eng::InputState::GetMouseButtonUp(0)) {
        OnTapUp();
    }
}

bool Input::TouchOnUI() {
    const eng::EventSystem* const eventSystem = eng::EventSystem::Current();
    return eventSystem && eventSystem->IsPointerOverUi(eng::InputState::MousePosition());
}

}  // namespace game

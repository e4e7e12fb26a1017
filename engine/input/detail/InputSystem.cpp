#include "engine/input/detail/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

namespace {

bool HasEnded(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

InputSystem* InputSystem::Find() {
    // Every query of the frame's input asks: the engine keeps the system once found.
    return Engine::FindSystem<InputSystem>();
}

void InputSystem::SetSource(std::unique_ptr<IInputSource> source) {
    _source = std::move(source);
    _pending.clear();
    _touches.clear();
    _ignoredFingers.clear();
    _mouseFinger = -1;
    _mouse = {};
    _keysDown = {};
}

void InputSystem::OnFrameBegin() {
    BeginFrame();
    if (_source) {
        _polled.clear();
        _source->Poll(_polled);
        _pending.insert(_pending.end(), _polled.begin(), _polled.end());
    }
    size_t applied = 0;
    while (applied < _pending.size() && Apply(_pending[applied]))
        ++applied;
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(applied));
}

void InputSystem::BeginFrame() {
    std::erase_if(_touches, HasEnded);
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    for (Button& button : _mouse) {
        button.down = false;
        button.up = false;
    }
    _keysDown = {};
}

bool InputSystem::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::TouchDown:
        case InputEvent::Kind::TouchMove:
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel:
            return ApplyTouch(event);
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::MouseUp:
            // Buttons beyond the three we report (side buttons) are not tracked.
            if (event.id < 0 || event.id >= MOUSE_BUTTON_COUNT) {
                _mousePosition = event.position;
                return true;
            }
            return ApplyMouseButton(event.id, event.kind == InputEvent::Kind::MouseDown, event.position);
        case InputEvent::Kind::MouseMove:
            _mousePosition = event.position;
            return true;
        case InputEvent::Kind::KeyDown:
            _keysDown.at(static_cast<int>(event.key)) = true;
            return true;
    }
    return true;
}

bool InputSystem::ApplyTouch(const InputEvent& event) {
    Touch* const touch = FindTouch(event.id);
    const Button& mouse = _mouse[0];
    switch (event.kind) {
        case InputEvent::Kind::TouchDown: {
            if (touch)
                return !HasEnded(*touch);  // the finger lifted this frame: its return waits
            if (IsIgnored(event.id))
                return true;
            const bool anotherDown =
                std::any_of(_touches.begin(), _touches.end(), [](const Touch& t) { return !HasEnded(t); });
            if (!_multiTouchEnabled && anotherDown) {
                _ignoredFingers.push_back(event.id);
                return true;
            }
            // With one touch reported at a time, a new finger waits for a lifted one to go.
            if (!_multiTouchEnabled && !_touches.empty())
                return false;
            const bool drivesMouse = _mouseFinger < 0 && !anotherDown && !mouse.held;
            if (drivesMouse && mouse.up)
                return false;
            _touches.push_back(Touch{event.id, event.position, glm::vec2(0.0f), TouchPhase::Began});
            if (drivesMouse) {
                _mouseFinger = event.id;
                ApplyMouseButton(0, true, event.position);
            }
            return true;
        }
        case InputEvent::Kind::TouchMove:
            if (!touch || HasEnded(*touch))
                return true;
            if (event.position != touch->position) {
                touch->deltaPosition += event.position - touch->position;
                touch->position = event.position;
                if (touch->phase == TouchPhase::Stationary)
                    touch->phase = TouchPhase::Moved;
            }
            if (event.id == _mouseFinger)
                _mousePosition = event.position;
            return true;
        default: {
            if (!touch) {
                std::erase(_ignoredFingers, event.id);
                return true;
            }
            if (HasEnded(*touch))
                return true;
            if (touch->phase == TouchPhase::Began)
                return false;
            const bool canceled = event.kind == InputEvent::Kind::TouchCancel;
            if (!canceled) {
                touch->deltaPosition += event.position - touch->position;
                touch->position = event.position;
            }
            touch->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            if (event.id == _mouseFinger) {
                _mouseFinger = -1;
                ApplyMouseButton(0, false, touch->position);
            }
            return true;
        }
    }
}

bool InputSystem::ApplyMouseButton(int button, bool pressed, glm::vec2 position) {
    Button& state = _mouse[button];
    if (pressed ? state.up : state.down)
        return false;
    _mousePosition = position;
    if (pressed && !state.held)
        state.down = true;
    if (!pressed && state.held)
        state.up = true;
    state.held = pressed;
    return true;
}

Touch* InputSystem::FindTouch(int fingerId) {
    const auto it = std::find_if(_touches.begin(), _touches.end(),
                                 [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

bool InputSystem::IsIgnored(int fingerId) const {
    return std::find(_ignoredFingers.begin(), _ignoredFingers.end(), fingerId) != _ignoredFingers.end();
}

}  // namespace eng

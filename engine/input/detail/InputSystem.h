#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/input/IInputSource.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace eng {

// Owns the input source and the state InputState reports. At the start of each frame it polls
// the source and applies the events in order, so that each transition of a pointer is seen on
// a frame of its own: an event that would undo a transition made earlier in the same frame (a
// release after a press, a press after a release) waits for the next frame, with every event
// after it. A tap shorter than a frame is thus seen as a press, then a release.
class InputSystem : public EngineSystem {
public:
    static constexpr int MOUSE_BUTTON_COUNT = 3;

    // The running input system, or null before any was made (queries then see no input).
    static InputSystem* Find();

    SystemOrder Order() const override { return SystemOrder::ReadInput; }
    void OnFrameBegin() override;

    // Replaces the source and forgets the current state and every pending event.
    void SetSource(std::unique_ptr<IInputSource> source);

    const std::vector<Touch>& Touches() const { return _touches; }
    bool MouseButtonDown(int button) const { return _mouse.at(button).down; }
    bool MouseButtonHeld(int button) const { return _mouse.at(button).held; }
    bool MouseButtonUp(int button) const { return _mouse.at(button).up; }
    glm::vec2 MousePosition() const { return _mousePosition; }
    bool KeyDown(Key key) const { return _keysDown.at(static_cast<int>(key)); }
    bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

private:
    struct Button {
        bool down = false;
        bool held = false;
        bool up = false;
    };

    void BeginFrame();
    // False when the event must wait for the next frame.
    bool Apply(const InputEvent& event);
    bool ApplyTouch(const InputEvent& event);
    bool ApplyMouseButton(int button, bool pressed, glm::vec2 position);
    Touch* FindTouch(int fingerId);
    bool IsIgnored(int fingerId) const;

    std::unique_ptr<IInputSource> _source;
    std::vector<InputEvent> _pending;  // oldest first; a vector keeps its room, a deque does not
    std::vector<InputEvent> _polled;
    std::vector<Touch> _touches;       // in the order the fingers went down
    std::vector<int> _ignoredFingers;  // down while multi-touch was off and another was seen
    int _mouseFinger = -1;             // the finger that drives mouse button 0; -1 for none
    std::array<Button, MOUSE_BUTTON_COUNT> _mouse{};
    glm::vec2 _mousePosition{0.0f};
    std::array<bool, KEY_COUNT> _keysDown{};
    bool _multiTouchEnabled = true;
};

}  // namespace eng

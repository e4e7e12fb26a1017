#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/input/IInputSource.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace eng {

// This frame's pointer, touch and key state, read by game code. The state changes only at
// the start of a frame, when the input system polls its source, so every query within one
// frame agrees. Engine::Reset clears it, source included.
class InputState {
public:
    // Installs the source that feeds the state from the next frame on (null: no input).
    static void SetSource(std::unique_ptr<IInputSource> source);

    // Fingers down this frame, plus those that lifted this frame (phase Ended or Canceled).
    static int TouchCount();
    // Throws IndexOutOfRangeError unless 0 <= index < TouchCount().
    static Touch GetTouch(int index);

    // Mouse buttons: 0 left, 1 right, 2 middle; any other button throws IndexOutOfRangeError.
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held this frame (true on the press frame too)
    static bool GetMouseButtonUp(int button);    // released this frame
    // The mouse in pixels, origin bottom left, y up; the last position reported.
    static glm::vec2 MousePosition();

    // True on the frame the key went down.
    static bool GetKeyDown(Key key);

    // With multi-touch off (it is on by default), a finger that goes down while another is
    // seen is ignored for as long as it stays down, so at most one touch is reported.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace eng

#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

// Where input comes from: a window's event queue, or a script. The input system polls it once
// per frame, at the start of the frame. Mouse button 0 and the pointer position follow the first
// finger by themselves, so a source that reports touches leaves out any mouse events that its
// platform makes up from them.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends, in order, every event that happened since the last poll.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace eng

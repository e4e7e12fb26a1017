#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

// Where input comes from: a window's event queue, or a script. The input system polls it once
// per frame, at the start of the frame.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends, in order, every event that happened since the last poll.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace eng

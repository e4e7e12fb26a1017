#pragma once

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

namespace eng {

// One thing a device reported, in the order it happened. Positions are pixels, origin bottom
// left, y up.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, KeyDown };

    Kind kind = Kind::MouseMove;
    int id = 0;  // the finger id for touch events, the button (0 left, 1 right, 2 middle) for mouse ones
    glm::vec2 position{0.0f};  // unused for KeyDown and TouchCancel
    Key key = Key::Space;      // KeyDown only
};

}  // namespace eng

#pragma once

#include "game/controls/Input.h"

namespace game {

// The press moments with empty handlers, so a control scheme overrides only those it needs.
// A scheme's OnTapDown begins with this one (the UI hit test).
class InputHandler : public Input {
protected:
    void OnTapDown() override { Input::OnTapDown(); }
    void OnTapHold() override {}
    void OnTapHoldAndNotMove() override {}
    void OnTapUp() override {}
};

}  // namespace game

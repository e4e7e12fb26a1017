#pragma once

#include "game/controls/IControl.h"
#include "game/controls/InputHandler.h"

namespace game {

// The base of every control scheme: press moments from InputHandler, applied through GetInput.
class BaseControl : public InputHandler, public IControl {
public:
    void GetInput() override = 0;
};

}  // namespace game

#pragma once

#include "game/flow/UiButton.h"

namespace game {

// A start control: a click moves the game state machine one step forward.
class StartPanel : public UiButton {
protected:
    void OnClick() override;
};

}  // namespace game

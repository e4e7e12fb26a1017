#pragma once

#include "game/flow/UiButton.h"

namespace game {

// A click moves on to the next level (LevelManager::NextLevel).
class NextButton : public UiButton {
protected:
    void OnClick() override;
};

}  // namespace game

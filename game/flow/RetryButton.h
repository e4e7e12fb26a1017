#pragma once

#include "game/flow/UiButton.h"

namespace game {

// A click plays the same level again (LevelManager::RetryLevel).
class RetryButton : public UiButton {
protected:
    void OnClick() override;
};

}  // namespace game

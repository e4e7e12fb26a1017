#pragma once

#include "game/economy/BaseUpgradeButton.h"

namespace game {

// Buys speed levels in the workshop.
class SpeedButton : public BaseUpgradeButton {
protected:
    void OnCreate() override;
};

}  // namespace game

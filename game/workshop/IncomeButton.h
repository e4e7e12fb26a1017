#pragma once

#include "game/economy/BaseUpgradeButton.h"

namespace game {

// Buys income levels in the workshop.
class IncomeButton : public BaseUpgradeButton {
protected:
    void OnCreate() override;
};

}  // namespace game

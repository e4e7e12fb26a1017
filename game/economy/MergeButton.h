#pragma once

#include "game/economy/BaseUpgradeButton.h"

namespace game {

// Buys merge levels. Unlike the add button it takes no notice of the grid.
class MergeButton : public BaseUpgradeButton {
protected:
    void OnCreate() override;
};

}  // namespace game

#pragma once

#include "game/economy/UpgradableData.h"

namespace game {

// The level of the merge grid's add purchase (the add upgrade button buys it).
class AddData : public UpgradableData {
public:
    AddData() : UpgradableData("addData.upgradeCount") {}
};

}  // namespace game

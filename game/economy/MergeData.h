#pragma once

#include "game/economy/UpgradableData.h"

namespace game {

// The level of the merge purchase (the merge upgrade button buys it).
class MergeData : public UpgradableData {
public:
    MergeData() : UpgradableData("mergeData.upgradeCount") {}
};

}  // namespace game

#pragma once

#include "game/economy/AddData.h"
#include "game/economy/IncomeData.h"
#include "game/economy/MergeData.h"
#include "game/economy/SpeedData.h"

namespace game {

// The four upgradable stats, as the "UpgradeData" asset holds them.
class UpgradeData {
public:
    AddData addData;
    IncomeData incomeData;
    MergeData mergeData;
    SpeedData speedData;
};

}  // namespace game

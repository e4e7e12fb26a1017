/*
 * Ties the common upgrade button to the income record of the upgrade data.
 */
#include "game/workshop/IncomeButton.h"

#include "game/economy/UpgradeDataSo.h"

namespace game {

void IncomeButton::OnCreate() {
    BaseUpgradeButton::OnCreate();
    UseRecord([](UpgradeData& data) -> UpgradableData& { return data.incomeData; });
}

}  // namespace game

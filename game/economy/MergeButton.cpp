/*
 * Runs the base button's setup, then selects mergeData as the record it works on.
 */
#include "game/economy/MergeButton.h"

#include "game/economy/UpgradeDataSo.h"

namespace game {

void MergeButton::OnCreate() {
    BaseUpgradeButton::OnCreate();
    UseRecord([](UpgradeData& data) -> UpgradableData& { return data.mergeData; });
}

}  // namespace game

/*
 * Ties the common upgrade button to the speed record of the upgrade data.
 */
#include "game/workshop/SpeedButton.h"

#include "game/economy/UpgradeDataSo.h"

namespace game {

void SpeedButton::OnCreate() {
    BaseUpgradeButton::OnCreate();
    UseRecord([](UpgradeData& data) -> UpgradableData& { return data.speedData; });
}

}  // namespace game

/*
 * Ties the shared purchase button to the add record and switches it off when the grid reports
 * itself full.
 */
#include "game/economy/AddButton.h"

#include "game/economy/GridManager.h"
#include "game/economy/UpgradeDataSo.h"

namespace game {

void AddButton::OnCreate() {
    BaseUpgradeButton::OnCreate();
    UseRecord([](UpgradeData& data) -> UpgradableData& { return data.addData; });
}

void AddButton::SubscribeEvent() {
    BaseUpgradeButton::SubscribeEvent();
    // The event belongs to the class and not to one grid, so the handler must be taken off again
    // in UnsubscribeEvent.
    GridManager::gridsFilled.Add(this, &AddButton::OnGridsFilled);
}

void AddButton::UnsubscribeEvent() {
    BaseUpgradeButton::UnsubscribeEvent();
    GridManager::gridsFilled.Remove(this, &AddButton::OnGridsFilled);
}

void AddButton::OnGridsFilled() {
    ButtonControl(false);
}

}  // namespace game

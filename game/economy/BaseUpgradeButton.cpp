#include "game/economy/BaseUpgradeButton.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/foundation/MoneyConverter.h"

namespace game {

void BaseUpgradeButton::OnCreate() {
    _bgImage = GetComponent<eng::Image>();
}

void BaseUpgradeButton::OnStart() {
    _coinManager = CoinManager::Instance();
    // The labels wait for the start because a derived button picks its record only after the
    // base's OnCreate; Data would throw before that.
    UpdateLevel();
    UpdateCost();
    if (Data().UpgradeMaxed())
        ButtonControl(false);
}

void BaseUpgradeButton::SubscribeEvent() {
    UiButton::SubscribeEvent();
    // Without a record this subscription is skipped quietly, where Data would throw.
    if (upgradableData && _upgradeDataSo)
        upgradableData->onUpgradeCountChanged.Add(this, &BaseUpgradeButton::OnUpgradeCountChanged);
}

void BaseUpgradeButton::UnsubscribeEvent() {
    UiButton::UnsubscribeEvent();
    if (upgradableData && _upgradeDataSo)
        upgradableData->onUpgradeCountChanged.Remove(this, &BaseUpgradeButton::OnUpgradeCountChanged);
}

void BaseUpgradeButton::OnClick() {
    UiButton::OnClick();
    TryUpgrade();
}

void BaseUpgradeButton::TryUpgrade() {
    UpgradableData& data = Data();
    if (data.UpgradeMaxed())
        return;
    const float cost = data.UpgradeCost();
    if (cost < 0.0f || !_coinManager->CheckIfYouHaveEnoughCoin(cost))
        return;
    CoinManager& wallet = CoinManager::Instance();
    wallet.SpendCoin(cost);
    data.Upgrade();
    // Both sides of the purchase in one write: a run killed between two writes would keep the
    // level and forget the coins paid for it.
    eng::SaveStore::SetIntsAndFloats({{data.SaveKey(), data.UpgradeLevel()}},
                                     {{CoinManager::SAVE_KEY_TOTAL_COIN_COUNT, wallet.TotalCoins()}});
    UpdateLevel();
    UpdateCost();
    if (data.UpgradeMaxed())
        ButtonControl(false);
    onPurchased.Invoke(data, cost);
}

void BaseUpgradeButton::UpdateLevel() {
    if (levelText)
        levelText->SetText("LEVEL " + std::to_string(Data().UpgradeLevel()));
}

void BaseUpgradeButton::UpdateCost() {
    _cost = Data().GetCost();
    if (_cost < 0.0f) {
        costText->SetText("MAX");
    } else {
        // Appended: GCC's release build takes "$" + a temporary for an overflow.
        std::string text = "$";
        if (_cost > 999.0f) {
            text += MoneyConverter::CurrencyConvert(_cost);
        } else {
            // A whole number below 1000: GetCost truncates.
            text += std::to_string(static_cast<int>(_cost));
        }
        costText->SetText(text);
    }
}

void BaseUpgradeButton::ButtonControl(bool isActive) {
    button->SetInteractable(isActive);
    ButtonActivateControlVisually(isActive);
}

void BaseUpgradeButton::ButtonActivateControlVisually(bool isActive) {
    nameOfButton->SetEnabled(isActive);
    icon->SetEnabled(isActive);
    costText->SetEnabled(isActive);
    _bgImage->SetEnabled(isActive);
    _bgImage->SetRaycastTarget(isActive);
}

UpgradableData& BaseUpgradeButton::Data() const {
    if (!upgradableData || !_upgradeDataSo)
        throw eng::NullReferenceError();
    return *upgradableData;
}

void BaseUpgradeButton::UseRecord(UpgradableData& (*pick)(UpgradeData&)) {
    _upgradeDataSo = UpgradeDataSo::UpgradesData();
    // The pointer leads into the asset itself and is good only as long as the asset is, which is
    // why the two are tested together wherever the record is used.
    upgradableData = _upgradeDataSo ? &pick(_upgradeDataSo->upgradeData) : nullptr;
}

void BaseUpgradeButton::OnUpgradeCountChanged() {
    UpdateLevel();
    UpdateCost();
}

}  // namespace game

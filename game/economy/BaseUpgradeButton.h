#pragma once

#include "engine/core/OwnedEvent.h"
#include "engine/core/Ref.h"
#include "game/flow/UiButton.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class CoinManager;
class UpgradableData;
class UpgradeData;
class UpgradeDataSo;

// A button that buys the next level of one upgradable record with coins. It shows "LEVEL n"
// and the next level's cost ("$12", "$1.5k", or "MAX"), charges the exact curve value and goes
// off for good at the maximum: not interactable, its name, icon, cost and background hidden.
// Each purchase stores the new level and the wallet's total in one atomic write.
// A record already at its maximum when the button starts switches it off at once, and a cost
// below 0 (a misconfigured cost curve) is never charged, since spending it would pay the player.
class BaseUpgradeButton : public UiButton {
public:
    // After each purchase, once the new level is stored: the record bought and the coins charged.
    eng::OwnedEvent<void(const UpgradableData&, float), BaseUpgradeButton> onPurchased;

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

    void TryUpgrade();
    // "LEVEL n" on the level label, when there is one.
    void UpdateLevel();
    void UpdateCost();
    void ButtonActivateControlVisually(bool isActive);

    // Scene data; the level label may stay empty, the rest are required.
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Text> costText;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::Text> nameOfButton;

protected:
    // Finds the background. Each kind picks its record here, after the base.
    void OnCreate() override = 0;
    void OnStart() override;
    void OnClick() override;

    void ButtonControl(bool isActive);
    // The record from the shared asset; throws NullReferenceError when the asset is missing.
    UpgradableData& Data() const;
    // Takes the record `pick` chooses from the shared asset (none while the asset is missing:
    // its load has said why).
    void UseRecord(UpgradableData& (*pick)(UpgradeData&));

private:
    // After a Reset or Max of the record, the texts follow it.
    void OnUpgradeCountChanged();

    eng::Ref<eng::Image> _bgImage;
    eng::Ref<CoinManager> _coinManager;
    float _cost = 0.0f;                        // as last shown; -1 when maxed
    eng::Ref<UpgradeDataSo> _upgradeDataSo;    // keeps the record's owner checked
    UpgradableData* upgradableData = nullptr;  // a record of _upgradeDataSo
};

}  // namespace game

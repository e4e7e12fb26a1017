#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "game/economy/UpgradeData.h"

namespace game {

// The data asset "UpgradeData": the four upgradable stats, shared by every user for the whole
// run. When it is first loaded each record takes its stored level, so purchases of earlier
// runs are kept.
class UpgradeDataSo : public eng::Asset {
public:
    // The asset, loaded from the built-in resources on first use; absent while it cannot be
    // loaded (the load's warning names what is wrong, and each call tries again).
    static eng::Ref<UpgradeDataSo> UpgradesData();
    // World units per second the speed upgrade adds to a base speed at its current level; 0
    // while the asset cannot be loaded.
    static float ActiveSpeedBonus();
    // Resets speed, income, add and merge, in this order.
    static void ResetData();

    void LoadFromJson(const nlohmann::json& data) override;

    UpgradeData upgradeData;

private:
    static inline eng::Ref<UpgradeDataSo> m_UpgradeData;
};

}  // namespace game

#include "game/economy/UpgradableData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/storage/SaveStore.h"
#include "game/economy/JsonFields.h"

namespace game {

UpgradableData::~UpgradableData() = default;

void UpgradableData::Save() {
    eng::SaveStore::SetInt(_saveKey, upgradeCount);
}

void UpgradableData::Load() {
    upgradeCount = eng::SaveStore::GetInt(_saveKey, upgradeCount);
}

void UpgradableData::Upgrade() {
    upgradeCount = std::min(upgradeCount + 1, maxUpgradeCount);
}

void UpgradableData::Max() {
    for (int step = 0; step < maxUpgradeCount; ++step) {
        upgradeCount = std::min(upgradeCount + 1, maxUpgradeCount);
        onUpgradeCountChanged.Invoke();
    }
}

void UpgradableData::Reset() {
    upgradeCount = 0;
    onUpgradeCountChanged.Invoke();
}

float UpgradableData::UpgradePercent() const {
    return static_cast<float>(upgradeCount) / static_cast<float>(maxUpgradeCount) * 100.0f;
}

float UpgradableData::GetCost() const {
    if (UpgradeMaxed())
        return -1.0f;
    return std::trunc(UpgradeCost());
}

void UpgradableData::LoadFromJson(const nlohmann::json& data) {
    maxUpgradeCount = JsonFields::Int(data, "maxUpgradeCount");
    if (maxUpgradeCount < 0)
        throw std::invalid_argument("maxUpgradeCount: " + std::to_string(maxUpgradeCount) + " is below 0");
    upgradeCount = JsonFields::Int(data, "upgradeCount");
    if (upgradeCount < 0 || upgradeCount > maxUpgradeCount) {
        throw std::invalid_argument("upgradeCount: " + std::to_string(upgradeCount) + " is outside 0 to " +
                                    std::to_string(maxUpgradeCount));
    }
    try {
        upgradeCostIncrease = Ease::FromJson(JsonFields::Object(data, "upgradeCostIncrease"));
    } catch (const std::exception& error) {
        throw std::invalid_argument(std::string("upgradeCostIncrease: ") + error.what());
    }
}

}  // namespace game

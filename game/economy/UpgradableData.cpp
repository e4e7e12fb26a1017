#include "game/economy/UpgradableData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/storage/JsonValues.h"
#include "engine/storage/SaveStore.h"

namespace game {

// A pure virtual destructor still needs a body, because each derived destructor calls it.
UpgradableData::~UpgradableData() = default;

void UpgradableData::Save() {
    eng::SaveStore::SetInt(_saveKey, _upgradeCount);
}

void UpgradableData::Load() {
    _upgradeCount = eng::SaveStore::GetInt(_saveKey, 0);
}

void UpgradableData::Upgrade() {
    _upgradeCount = std::min(_upgradeCount + 1, _maxUpgradeCount);
}

void UpgradableData::Max() {
    for (int step = 0; step < _maxUpgradeCount; ++step) {
        _upgradeCount = std::min(_upgradeCount + 1, _maxUpgradeCount);
        onUpgradeCountChanged.Invoke();
    }
}

void UpgradableData::Reset() {
    _upgradeCount = 0;
    onUpgradeCountChanged.Invoke();
}

float UpgradableData::UpgradePercent() const {
    return static_cast<float>(_upgradeCount) / static_cast<float>(_maxUpgradeCount) * 100.0f;
}

float UpgradableData::GetCost() const {
    if (UpgradeMaxed())
        return -1.0f;
    // A curve value of 12.9 is shown as 12, while UpgradeCost still gives 12.9.
    return std::trunc(UpgradeCost());
}

void UpgradableData::LoadFromJson(const nlohmann::json& data) {
    _maxUpgradeCount = eng::JsonValues::IntMember(data, "maxUpgradeCount", 0, INT_MAX);
    _upgradeCount = eng::JsonValues::IntMember(data, "upgradeCount", 0, _maxUpgradeCount);
    try {
        upgradeCostIncrease = Ease::FromJson(eng::JsonValues::ObjectMember(data, "upgradeCostIncrease"));
    } catch (const std::exception& error) {
        throw std::invalid_argument(std::string("upgradeCostIncrease: ") + error.what());
    }
}

}  // namespace game

#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/OwnedEvent.h"
#include "game/economy/Ease.h"
#include "game/flow/ISaveAndLoad.h"

namespace game {

// One upgradable stat: a level from 0 to maxUpgradeCount, raised one purchase at a time, and the
// cost of the next level from its cost curve. Each kind keeps its level in the save store under
// a key of its own ("<record>.upgradeCount"), so the four never overwrite one another.
class UpgradableData : public ISaveAndLoad {
public:
    // Only the four kinds are records of their own.
    ~UpgradableData() override = 0;

    // Raised by Reset and by every step of Max; a purchase (Upgrade) raises nothing.
    eng::OwnedEvent<void(), UpgradableData> onUpgradeCountChanged;
    Ease upgradeCostIncrease;  // cost of the next level as a function of the current one

    void Save() override;
    // The stored level; 0 when nothing is stored yet, whatever level the asset was authored with.
    void Load() override;
    // One level up, never above the maximum.
    virtual void Upgrade();
    // maxUpgradeCount bounded steps up, each announced, also those that change nothing.
    virtual void Max();

    void Reset();
    // Unbounded and unannounced.
    void SetUpgradeCount(int newUpgradeCount) { _upgradeCount = newUpgradeCount; }

    int UpgradeLevel() const { return _upgradeCount; }
    int MaxUpgradeCount() const { return _maxUpgradeCount; }
    void SetMaxUpgradeCount(int maximum) { _maxUpgradeCount = maximum; }
    // Percent of the maximum, in single precision; not a number for a maximum of 0 at level 0.
    float UpgradePercent() const;
    // Above 99.99 percent, which for maxima up to 10001 is exactly level == maximum.
    bool UpgradeMaxed() const { return UpgradePercent() > 99.99f; }
    // The charged cost of the next level: the cost curve at the current level, unrounded.
    float UpgradeCost() const { return upgradeCostIncrease.ApplyValue(static_cast<float>(_upgradeCount)); }
    // The shown cost: -1 when maxed, else UpgradeCost truncated towards zero.
    float GetCost() const;

    const std::string& SaveKey() const { return _saveKey; }

    // Reads the record's fields of the asset: maxUpgradeCount, upgradeCount, upgradeCostIncrease,
    // then the kind's own. Throws std::invalid_argument naming a field that is missing or wrong.
    virtual void LoadFromJson(const nlohmann::json& data);

protected:
    explicit UpgradableData(std::string saveKey) : _saveKey(std::move(saveKey)) {}

    int _maxUpgradeCount = 0;
    int _upgradeCount = 0;

private:
    std::string _saveKey;
};

}  // namespace game

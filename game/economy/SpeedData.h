#pragma once

#include "game/economy/UpgradableData.h"

namespace game {

// Forward speed that grows linearly with the level; offered to level code.
class SpeedData : public UpgradableData {
public:
    SpeedData() : UpgradableData("speedData.upgradeCount") {}

    float ActiveSpeed() const { return baseSpeed + _speedIncreaseAmount * static_cast<float>(_upgradeCount); }
    // The whole gain at the top level.
    float SpeedDelta() const { return _speedIncreaseAmount * static_cast<float>(_maxUpgradeCount); }

    float SpeedIncreaseAmount() const { return _speedIncreaseAmount; }
    void SetSpeedIncreaseAmount(float amount) { _speedIncreaseAmount = amount; }

    void LoadFromJson(const nlohmann::json& data) override;

    float baseSpeed = 0.0f;  // world units per second

private:
    float _speedIncreaseAmount = 0.0f;  // world units per second, a level
};

}  // namespace game

#pragma once

#include "game/economy/UpgradableData.h"

namespace game {

// Forward speed that grows linearly with the level; offered to level code.
class SpeedData : public UpgradableData {
public:
    SpeedData() : UpgradableData("speedData.upgradeCount") {}

    float ActiveSpeed() const { return baseSpeed + speedIncreaseAmount * static_cast<float>(upgradeCount); }
    // The whole gain at the top level.
    float SpeedDelta() const { return speedIncreaseAmount * static_cast<float>(maxUpgradeCount); }

    float SpeedIncreaseAmount() const { return speedIncreaseAmount; }
    void SetSpeedIncreaseAmount(float amount) { speedIncreaseAmount = amount; }

    void LoadFromJson(const nlohmann::json& data) override;

    float baseSpeed = 0.0f;

private:
    float speedIncreaseAmount = 0.0f;
};

}  // namespace game

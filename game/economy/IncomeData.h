#pragma once

#include <vector>

#include "game/economy/UpgradableData.h"

namespace game {

// Income that grows by a whole percentage per level; offered to level code.
class IncomeData : public UpgradableData {
public:
    IncomeData() : UpgradableData("incomeData.upgradeCount") {}

    int ActiveIncomeIncreasePercentage() const {
        return _upgradeCount <= 0 ? 0 : _upgradeCount * _incomeIncreasePercentage;
    }

    int IncomeIncreasePercentage() const { return _incomeIncreasePercentage; }
    void SetIncomeIncreasePercentage(int percent) { _incomeIncreasePercentage = percent; }

    void LoadFromJson(const nlohmann::json& data) override;

    std::vector<float> defaultIncomeOfCandy;  // base incomes kept for level code

private:
    int _incomeIncreasePercentage = 0;
};

}  // namespace game

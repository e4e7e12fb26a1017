#pragma once

#include <vector>

#include "game/economy/UpgradableData.h"

namespace game {

// Income that grows by a whole percentage per level; offered to level code.
class IncomeData : public UpgradableData {
public:
    IncomeData() : UpgradableData("incomeData.upgradeCount") {}

    int ActiveIncomeIncreasePercentage() const {
        return upgradeCount <= 0 ? 0 : upgradeCount * incomeIncreasePercentage;
    }

    int IncomeIncreasePercentage() const { return incomeIncreasePercentage; }
    void SetIncomeIncreasePercentage(int percent) { incomeIncreasePercentage = percent; }

    void LoadFromJson(const nlohmann::json& data) override;

    std::vector<float> defaultIncomeOfCandy;  // base incomes kept for level code

private:
    int incomeIncreasePercentage = 0;
};

}  // namespace game

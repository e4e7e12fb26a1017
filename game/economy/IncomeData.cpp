#include "game/economy/IncomeData.h"

#include "game/economy/JsonFields.h"

namespace game {

void IncomeData::LoadFromJson(const nlohmann::json& data) {
    UpgradableData::LoadFromJson(data);
    defaultIncomeOfCandy = JsonFields::FloatList(data, "defaultIncomeOfCandy");
    incomeIncreasePercentage = JsonFields::Int(data, "incomeIncreasePercentage");
}

}  // namespace game

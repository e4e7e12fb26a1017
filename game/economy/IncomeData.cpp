#include "game/economy/IncomeData.h"

#include <climits>

#include "engine/storage/JsonValues.h"

namespace game {

void IncomeData::LoadFromJson(const nlohmann::json& data) {
    UpgradableData::LoadFromJson(data);
    defaultIncomeOfCandy = eng::JsonValues::FloatListMember(data, "defaultIncomeOfCandy");
    _incomeIncreasePercentage =
        eng::JsonValues::IntMember(data, "incomeIncreasePercentage", INT_MIN, INT_MAX);
}

}  // namespace game

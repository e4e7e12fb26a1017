#include "game/economy/SpeedData.h"

#include "engine/storage/JsonValues.h"

namespace game {

void SpeedData::LoadFromJson(const nlohmann::json& data) {
    UpgradableData::LoadFromJson(data);
    baseSpeed = eng::JsonValues::FloatMember(data, "baseSpeed");
    _speedIncreaseAmount = eng::JsonValues::FloatMember(data, "speedIncreaseAmount");
}

}  // namespace game

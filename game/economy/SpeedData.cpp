#include "game/economy/SpeedData.h"

#include "game/economy/JsonFields.h"

namespace game {

void SpeedData::LoadFromJson(const nlohmann::json& data) {
    UpgradableData::LoadFromJson(data);
    baseSpeed = JsonFields::Float(data, "baseSpeed");
    speedIncreaseAmount = JsonFields::Float(data, "speedIncreaseAmount");
}

}  // namespace game

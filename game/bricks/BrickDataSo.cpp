#include "game/bricks/BrickDataSo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace game {

eng::Ref<BrickDataSo> BrickDataSo::SBrickDataSo() {
    if (!s_brickData)
        s_brickData = eng::Resources::Load<BrickDataSo>("BrickData");
    return s_brickData;
}

void BrickDataSo::LoadFromJson(const nlohmann::json& data) {
    const nlohmann::json& fields = data.at("brickData");
    brickData.brickHeight = fields.at("brickHeight").get<float>();
    brickData.brickLength = fields.at("brickLength").get<float>();
    brickData.force = fields.value("force", 0.0f);
}

}  // namespace game

/*
 * Loads the shared brick dimensions once and hands the same asset to later callers.
 */
#include "game/bricks/BrickDataSo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/storage/JsonValues.h"

namespace game {

eng::Ref<BrickDataSo> BrickDataSo::SBrickDataSo() {
    if (!s_brickData)
        s_brickData = eng::Resources::Load<BrickDataSo>("BrickData");
    return s_brickData;
}

void BrickDataSo::LoadFromJson(const nlohmann::json& data) {
    const nlohmann::json& fields = data.at("brickData");
    // Height and length are required: at() throws when either is missing.
    brickData.brickHeight = eng::JsonValues::ReadFloat(fields.at("brickHeight"), "brickData.brickHeight");
    brickData.brickLength = eng::JsonValues::ReadFloat(fields.at("brickLength"), "brickData.brickLength");
    // A missing force leaves the field at its present value.
    if (const auto force = fields.find("force"); force != fields.end())
        brickData.force = eng::JsonValues::ReadFloat(*force, "brickData.force");
}

}  // namespace game

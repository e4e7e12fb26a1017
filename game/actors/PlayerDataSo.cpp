#include "game/actors/PlayerDataSo.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/storage/JsonValues.h"

namespace game {

void PlayerDataSo::LoadFromJson(const nlohmann::json& data) {
    playerName = data.at("playerName").get<std::string>();
    const nlohmann::json& color = data.at("playerColor");
    if (!color.is_array() || color.size() != 4)
        throw std::invalid_argument("playerColor: expected [r, g, b, a]");
    for (int i = 0; i < 4; ++i) {
        playerColor[i] = eng::JsonValues::ReadFloat(color[static_cast<size_t>(i)],
                                                    "playerColor[" + std::to_string(i) + "]");
    }
    // The stack gives this number to its columns as their layer.
    layerOfPlayer = eng::JsonValues::ReadInt(data.at("layerOfPlayer"), "layerOfPlayer", 0,
                                             eng::LayerMask::LAYER_COUNT - 1);
    if (const auto material = data.find("brickMat"); material != data.end()) {
        const std::string name = material->get<std::string>();
        brickMat = eng::Resources::Load<eng::Material>(name);
        if (!brickMat)
            throw std::invalid_argument("brickMat: no material asset named \"" + name + "\"");
    }
}

}  // namespace game

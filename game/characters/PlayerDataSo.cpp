#include "game/characters/PlayerDataSo.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/render/Material.h"

namespace game {

void PlayerDataSo::LoadFromJson(const nlohmann::json& data) {
    playerName = data.at("playerName").get<std::string>();
    const nlohmann::json& color = data.at("playerColor");
    if (!color.is_array() || color.size() != 4)
        throw std::invalid_argument("playerColor: expected [r, g, b, a]");
    playerColor = {color[0].get<float>(), color[1].get<float>(), color[2].get<float>(),
                   color[3].get<float>()};
    layerOfPlayer = data.at("layerOfPlayer").get<int>();
    if (const auto material = data.find("brickMat"); material != data.end()) {
        const std::string name = material->get<std::string>();
        brickMat = eng::Resources::Load<eng::Material>(name);
        if (!brickMat)
            throw std::invalid_argument("brickMat: no material asset named \"" + name + "\"");
    }
}

}  // namespace game

#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace eng {
class Material;
}

namespace game {

// A character identity. Bricks, columns and stacks belong together when they refer to the
// same PlayerDataSo object: identities are compared by identity, never by value.
class PlayerDataSo : public eng::Asset {
public:
    std::string playerName;
    glm::vec4 playerColor{1.0f};       // r, g, b, a
    eng::Ref<eng::Material> brickMat;  // shared by every brick of this identity; may be absent
    int layerOfPlayer = 0;             // used unchanged as the layer number of this identity's columns

    // Reads {"playerName", "playerColor": [r, g, b, a], "brickMat": "<material asset name>",
    // "layerOfPlayer"}; the material is loaded from the built-in resources. Throws
    // std::invalid_argument naming the field and value that is wrong (a colour component that
    // does not fit a float, a layer outside 0-31).
    void LoadFromJson(const nlohmann::json& data) override;
};

}  // namespace game

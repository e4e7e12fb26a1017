#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "game/bricks/BrickData.h"

namespace game {

// The data asset "BrickData" holding the shared brick dimensions.
class BrickDataSo : public eng::Asset {
public:
    BrickData brickData;

    // The asset, loaded from the built-in resources on first use; absent while it cannot be
    // loaded (each read tries again).
    static eng::Ref<BrickDataSo> SBrickDataSo();

    void LoadFromJson(const nlohmann::json& data) override;

private:
    static inline eng::Ref<BrickDataSo> s_brickData;
};

}  // namespace game

#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "game/flow/References.h"

namespace game {

// The "ReferencesSo" data asset, loaded on first use. When it is loaded it takes the GameManager
// of the loaded scenes into its references. No code of the game reads it.
class StaticReferencesSo : public eng::Asset {
public:
    References references;

    // The cached asset; loads it when the cache is empty. A failed load leaves the cache empty
    // (and returns absent), so the next use tries again.
    static eng::Ref<StaticReferencesSo> ReferencesSo();

    void LoadFromJson(const nlohmann::json& data) override;

private:
    static inline eng::Ref<StaticReferencesSo> s_referenceData;
};

}  // namespace game

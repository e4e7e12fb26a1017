#include "game/flow/StaticReferencesSo.h"

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/flow/GameManager.h"

namespace game {

eng::Ref<StaticReferencesSo> StaticReferencesSo::ReferencesSo() {
    if (!s_referenceData)
        s_referenceData = eng::Resources::Load<StaticReferencesSo>("ReferencesSo");
    return s_referenceData;
}

void StaticReferencesSo::LoadFromJson(const nlohmann::json& /*data*/) {
    for (const eng::Scene* scene : eng::SceneManager::LoadedScenes()) {
        references.gameManager = scene->FindObjectOfType<GameManager>();
        if (references.gameManager)
            return;
    }
}

}  // namespace game

#include "game/economy/CoinController.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/CameraManager.h"

namespace game {

namespace {
constexpr float FLIGHT_SECONDS = 0.5f;
}  // namespace

void CoinController::OnStart() {
    DiamondFirstSet();
}

void CoinController::DiamondFirstSet() {
    diamondNum = eng::PreferenceStore::GetInt(PREF_KEY_DIAMOND, 0);
    _diamondNumText->SetText(std::to_string(diamondNum));
    _anchoredDiamondPos = _diamondImage->GetRectTransform()->AnchoredPosition();
}

void CoinController::DiamondCollectAnim(glm::vec3 diamondPos) {
    const glm::vec3 screenPoint = CameraManager::Instance().MainCamera()->WorldToScreenPoint(diamondPos);
    eng::SceneObject& flying = _diamond->Instantiate();
    const eng::Ref<eng::RectTransform> rect = flying.GetComponent<eng::RectTransform>();
    flying.GetNode().SetLocalScale(glm::vec3(0.5f));
    rect->SetAnchoredPosition(glm::vec2(screenPoint));
    flying.GetNode().SetParent(&GetNode(), true);
    eng::UiTweens::AnchorMove(*rect, _anchoredDiamondPos, FLIGHT_SECONDS)
        .SetLink(*this)
        .OnComplete([this, flyingRef = eng::Ref<eng::SceneObject>(flying)] {
            if (flyingRef)
                flyingRef->SetActive(false);
            UpdateDiamondText();
        });
}

void CoinController::UpdateDiamondText() {
    ++diamondNum;
    eng::PreferenceStore::SetInt(PREF_KEY_DIAMOND, diamondNum);
    _diamondNumText->SetText(std::to_string(eng::PreferenceStore::GetInt(PREF_KEY_DIAMOND, 0)));
}

}  // namespace game

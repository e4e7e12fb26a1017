#include "game/bricks/PlayerBrickCountUi.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/bricks/BrickManager.h"
#include "game/flow/GameManager.h"

namespace game {

void PlayerBrickCountUi::SubscribeEvent() {
    BaseComponent::SubscribeEvent();
    _brickManager->onBrickCountChanged.Add(this, &PlayerBrickCountUi::OnBrickCountChanged);
}

void PlayerBrickCountUi::UnsubscribeEvent() {
    BaseComponent::UnsubscribeEvent();
    // A stack destroyed before its label took its event with it.
    if (_brickManager)
        _brickManager->onBrickCountChanged.Remove(this, &PlayerBrickCountUi::OnBrickCountChanged);
}

void PlayerBrickCountUi::OnStart() {
    _mainCam = eng::Ref<eng::SceneObject>(&GameManager::Instance().MainCam()->GetSceneObject());
}

void PlayerBrickCountUi::OnUpdate() {
    if (_mainCam)
        GetNode().LookAt(_mainCam->GetNode().Position(), {0.0f, 1.0f, 0.0f});
}

void PlayerBrickCountUi::OnBrickCountChanged(int brickCount) {
    _brickCountText->SetText(std::to_string(brickCount));
}

}  // namespace game

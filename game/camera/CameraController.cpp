#include "game/camera/CameraController.h"

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FollowRig.h"
#include "engine/tween/Tweens.h"
#include "game/bricks/BrickManager.h"

namespace game {

namespace {
constexpr float OFFSET_TWEEN_SECONDS = 10.0f;
constexpr float MODEL_REST_HEIGHT = 0.5f;
}  // namespace

void CameraController::OnCreate() {
    _mult = 1.0f;
    _difference = _offset.maxVal - _offset.minVal;
    _transPoser = _vCam;
    _startFollowOffset = _transPoser->FollowOffset();
}

void CameraController::SubscribeEvent() {
    BaseComponent::SubscribeEvent();
    _brickManager->onBrickCountChanged.Add(this, &CameraController::ChangeOffset);
}

void CameraController::UnsubscribeEvent() {
    BaseComponent::UnsubscribeEvent();
    // A scene unload may have destroyed the stack first; its event is gone with it.
    if (_brickManager)
        _brickManager->onBrickCountChanged.Remove(this, &CameraController::ChangeOffset);
}

void CameraController::ChangeOffset(int currentBrickCount) {
    const float goal =
        _difference / static_cast<float>(_maxBrickToCollect) * static_cast<float>(currentBrickCount) + 1.0f;
    eng::Tweens::Float(_mult, goal, OFFSET_TWEEN_SECONDS, [this](float value) {
        _mult = value;
        const float height = _brickManager->Player()->Position().y - MODEL_REST_HEIGHT;
        _transPoser->SetFollowOffset(_startFollowOffset * _mult + glm::vec3(0.0f, 1.0f, 0.0f) * height);
    }).SetLink(GetSceneObject());
}

}  // namespace game

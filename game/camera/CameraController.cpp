/*
 * Turns brick count changes into a smooth change of the camera's follow offset. OnCreate stores
 * the starting offset and the growth range, subscribing hooks ChangeOffset to the stack's event,
 * and each call starts a tween whose steps write mult and the rig's offset.
 */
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
    mult = 1.0f;
    difference = offset.maxVal - offset.minVal;
    transPoser = vCam;
    startFollowOffset = transPoser->FollowOffset();
}

void CameraController::SubscribeEvent() {
    BaseComponent::SubscribeEvent();
    brickManager->onBrickCountChanged.Add(this, &CameraController::ChangeOffset);
}

void CameraController::UnsubscribeEvent() {
    BaseComponent::UnsubscribeEvent();
    // A scene unload may have destroyed the stack first; its event is gone with it.
    if (brickManager)
        brickManager->onBrickCountChanged.Remove(this, &CameraController::ChangeOffset);
}

void CameraController::ChangeOffset(int currentBrickCount) {
    // With a difference of 2 and a maximum of 50, 25 columns give a goal of 2; no columns give 1,
    // the starting offset.
    const float goal =
        difference / static_cast<float>(maxBrickToCollect) * static_cast<float>(currentBrickCount) + 1.0f;
    // Starts from the present scale, so a new count does not make the camera jump. The callback
    // holds a bare this, hence the link to the scene object.
    eng::Tweens::Float(mult, goal, OFFSET_TWEEN_SECONDS, [this](float value) {
        mult = value;
        // Read at each step, so the lift follows the model as it rises or drops during the tween.
        const float height = brickManager->Player()->Position().y - MODEL_REST_HEIGHT;
        transPoser->SetFollowOffset(startFollowOffset * mult + glm::vec3(0.0f, 1.0f, 0.0f) * height);
    }).SetLink(GetSceneObject());
}

}  // namespace game

#include "game/characters/PlayerLogic.h"

#include <glm/vec3.hpp>

#include "engine/core/Time.h"
#include "game/bricks/BrickManager.h"
#include "game/characters/RotateToGivenPos.h"
#include "game/controls/RotateWithJoyStick.h"

namespace game {

void PlayerLogic::SubscribeEvent() {
    BaseComponent::SubscribeEvent();
    _brickManager->onHitPlayerWall.Add(this, &PlayerLogic::OnHitPlayerWall);
}

void PlayerLogic::UnsubscribeEvent() {
    BaseComponent::UnsubscribeEvent();
    // A stack destroyed before this component has nothing left to leave.
    if (_brickManager)
        _brickManager->onHitPlayerWall.Remove(this, &PlayerLogic::OnHitPlayerWall);
}

void PlayerLogic::OnHitPlayerWall() {
    StartRoutine(Rotate());
}

void PlayerLogic::RotateControl(bool isJoystickEnabled) {
    _rotateWithJoyStick->SetEnabled(isJoystickEnabled);
    _rotateToGivenPos->SetEnabled(!isJoystickEnabled);
}

eng::Routine PlayerLogic::Rotate() {
    _timer = 0.0f;
    _rotate = true;
    RotateControl(false);
    while (true) {
        if (!_rotate) {
            RotateControl(true);
            co_return;
        }
        _timer += eng::Time::DeltaTime();
        _rotateToGivenPos->Rotate(glm::vec3(0.0f));
        if (_timer >= TURN_SECONDS)
            _rotate = false;
        co_await eng::NextFrame{};
    }
}

}  // namespace game

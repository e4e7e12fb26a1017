/*
 * Turns the stack's wall-hit event into a routine that swaps the steering components, turns the
 * character one step per frame and swaps them back. The stack reference must be set before
 * SubscribeEvent runs, and both steering references before the first hit.
 */
#include "game/characters/PlayerLogic.h"

#include <glm/vec3.hpp>

#include "engine/core/Time.h"
#include "game/bricks/BrickManager.h"
#include "game/characters/RotateToGivenPos.h"
#include "game/controls/RotateWithJoyStick.h"

namespace game {

void PlayerLogic::SubscribeEvent() {
    BaseComponent::SubscribeEvent();
    brickManager->onHitPlayerWall.Add(this, &PlayerLogic::OnHitPlayerWall);
}

void PlayerLogic::UnsubscribeEvent() {
    BaseComponent::UnsubscribeEvent();
    // A stack destroyed before this component has nothing left to leave.
    if (brickManager)
        brickManager->onHitPlayerWall.Remove(this, &PlayerLogic::OnHitPlayerWall);
}

void PlayerLogic::OnHitPlayerWall() {
    StartRoutine(Rotate());
}

void PlayerLogic::RotateControl(bool isJoystickEnabled) {
    rotateWithJoyStick->SetEnabled(isJoystickEnabled);
    rotateToGivenPos->SetEnabled(!isJoystickEnabled);
}

eng::Routine PlayerLogic::Rotate() {
    timer = 0.0f;
    rotate = true;
    RotateControl(false);
    while (true) {
        // Tested before the timer advances, so the step that reaches the limit still turns the
        // character. With 0.2 s frames a single turn reads 0.2, 0.4, 0.6: three turning steps, and
        // the fourth hands steering back.
        if (!rotate) {
            RotateControl(true);
            co_return;
        }
        timer += eng::Time::DeltaTime();
        rotateToGivenPos->Rotate(glm::vec3(0.0f));
        if (timer >= TURN_SECONDS)
            rotate = false;
        co_await eng::NextFrame{};
    }
}

}  // namespace game

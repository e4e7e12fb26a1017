#pragma once

#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/BaseComponent.h"

namespace game {

class BrickManager;
class RotateToGivenPos;
class RotateWithJoyStick;

// The player's wall turn: a hit on a player wall takes steering from the joystick and turns the
// character towards the arena's centre (the world origin) for half a second, while it keeps
// running forward, so it curves back into the arena. Until the first hit it leaves both steering
// components as the scene set them.
//
// Every hit starts a turn of its own, and all of them share one timer: a hit during a turn sets
// it back to zero, after which each live turn feeds it and turns the character every frame (so
// the turn speeds up and ends sooner). Each turn gives the joystick back on its first step after
// the timer has passed 0.5 s: the frame after, or the same frame for a turn that steps after the
// one that got there.
class PlayerLogic : public BaseComponent {
public:
    static constexpr float TURN_SECONDS = 0.5f;

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

    void OnHitPlayerWall();
    // Joystick steering on and turn-to-point off, or the reverse.
    void RotateControl(bool isJoystickEnabled);

    // A wall turn is in progress.
    bool IsRotating() const { return _rotate; }

    // Scene references; each is a scene error when absent at the moment it is used.
    void SetBrickManager(eng::Ref<BrickManager> manager) { _brickManager = std::move(manager); }
    void SetRotateWithJoyStick(eng::Ref<RotateWithJoyStick> steering) {
        _rotateWithJoyStick = std::move(steering);
    }
    void SetRotateToGivenPos(eng::Ref<RotateToGivenPos> turning) { _rotateToGivenPos = std::move(turning); }

private:
    eng::Routine Rotate();

    eng::Ref<BrickManager> _brickManager;
    eng::Ref<RotateWithJoyStick> _rotateWithJoyStick;
    eng::Ref<RotateToGivenPos> _rotateToGivenPos;
    bool _rotate = false;
    float _timer = 0.0f;  // scaled seconds into the current turn
};

}  // namespace game

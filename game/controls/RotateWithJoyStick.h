#pragma once

#include <utility>

#include "engine/core/Ref.h"
#include "game/controls/BaseControl.h"

namespace eng {
class FloatingJoystick;
}

namespace game {

// Steers its object with the on-screen joystick while the pointer is held: the heading turns
// towards the stick's push (screen right and up mapped to world x and z), never faster than
// turnSpeed. A stick at rest keeps the heading.
class RotateWithJoyStick : public BaseControl {
public:
    void GetInput() override;

    eng::Ref<eng::FloatingJoystick> Joystick() const { return floatingJoystick; }
    void SetJoystick(eng::Ref<eng::FloatingJoystick> joystick) { floatingJoystick = std::move(joystick); }
    float TurnSpeed() const { return turnSpeed; }
    void SetTurnSpeed(float radiansPerSecond) { turnSpeed = radiansPerSecond; }

protected:
    void OnTapHold() override;

private:
    void Rotate();

    eng::Ref<eng::FloatingJoystick> floatingJoystick;  // a scene error when absent
    float turnSpeed = 0.0f;                            // radians per second
};

}  // namespace game

#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class Node;
class Rigidbody;
}  // namespace eng

namespace game {

// A self-contained follow camera: after every frame's updates it smooth-damps its own object
// towards the target's position plus the offset it had to the target at creation (or at the
// last ReTarget). Sideways it may stay put, follow at once, or ease within +-horizontalClampVal.
class FollowCamera : public eng::Component {
public:
    enum class HorizontalFollow { None = 0, Instant = 1, Gradually = 2 };

    static constexpr int SHAKE_TWEEN_ID = 2;

    bool follow = true;
    float horizontalClampVal = 0.0f;        // world units
    float horizontalFollowLerpMult = 0.0f;  // per second
    HorizontalFollow horizontalFollowType = HorizontalFollow::None;
    glm::vec3 offset{0.0f};  // camera minus target, from OffsetCalculate

    // offset = camera - target; aims the height at the target's plus the offset's. An absent
    // target throws NullReferenceError.
    glm::vec3 OffsetCalculate();
    // A short rotation shake of the camera (tween id 2).
    void CameraShake();
    // Follows the body on desiredObj's object from now on, keeping the camera's present
    // placement relative to it.
    void ReTarget(eng::Node& desiredObj);

    // Scene data.
    void SetTarget(eng::Ref<eng::Rigidbody> body) { _target = std::move(body); }
    void SetSpeed(float smoothSeconds) { _speed = smoothSeconds; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void FollowMethod();
    void NewPosCalculator();
    void NewPosX();

    eng::Ref<eng::Camera> _cam;
    glm::vec3 _newPos{0.0f};
    float _speed = 3.0f;  // smoothing time, seconds
    eng::Ref<eng::Rigidbody> _target;
    float _temporaryXVal = 0.0f;
    glm::vec3 _vel{0.0f};  // the smoothing's velocity, world units per second
};

}  // namespace game

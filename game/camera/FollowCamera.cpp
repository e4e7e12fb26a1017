#include "game/camera/FollowCamera.h"

#include <algorithm>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/SmoothDamp.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
constexpr float NO_SPEED_LIMIT = std::numeric_limits<float>::infinity();
}

void FollowCamera::OnCreate() {
    follow = true;
    OffsetCalculate();
    _cam = GetComponent<eng::Camera>();
    _newPos.x = GetNode().Position().x;
}

glm::vec3 FollowCamera::OffsetCalculate() {
    const glm::vec3 targetPosition = _target->GetNode().Position();
    offset = GetNode().Position() - targetPosition;
    _newPos.y = targetPosition.y + offset.y;
    return offset;
}

void FollowCamera::OnLateUpdate() {
    if (follow)
        FollowMethod();
}

void FollowCamera::FollowMethod() {
    if (!_target)
        return;
    NewPosCalculator();
    eng::Node& node = GetNode();
    node.SetPosition(eng::SmoothDamp::Step(node.Position(), _newPos, _vel, _speed, NO_SPEED_LIMIT,
                                           eng::Time::DeltaTime()));
}

void FollowCamera::NewPosCalculator() {
    NewPosX();
    const glm::vec3 targetPosition = _target->GetNode().Position();
    _newPos.y = targetPosition.y + offset.y;
    _newPos.z = targetPosition.z + offset.z;
}

void FollowCamera::NewPosX() {
    switch (horizontalFollowType) {
        case HorizontalFollow::None:
            break;
        case HorizontalFollow::Instant:
            _newPos.x = _target->GetNode().Position().x + offset.x;
            break;
        case HorizontalFollow::Gradually: {
            const float goal = std::clamp(_target->GetNode().Position().x + offset.x, -horizontalClampVal,
                                          horizontalClampVal);
            const float current = GetNode().Position().x;
            const float step = std::clamp(horizontalFollowLerpMult * eng::Time::DeltaTime(), 0.0f, 1.0f);
            const float x = current + (goal - current) * step;
            _temporaryXVal = x;
            _newPos.x = x;
            break;
        }
    }
}

void FollowCamera::CameraShake() {
    eng::Tweens::ShakeRotation(_cam->GetNode(), eng::ShakeSettings{.durationSeconds = 0.1f,
                                                                   .strengthDegrees = 3.5f,
                                                                   .vibrato = 100,
                                                                   .randomnessDegrees = 90.0f,
                                                                   .fadeOut = true})
        .SetEase(eng::EaseType::Linear)
        .SetId(SHAKE_TWEEN_ID);
}

void FollowCamera::ReTarget(eng::Node& desiredObj) {
    _target = desiredObj.Owner().GetComponent<eng::Rigidbody>();
    OffsetCalculate();
}

}  // namespace game

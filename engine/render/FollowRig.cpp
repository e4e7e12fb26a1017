#include "engine/render/FollowRig.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/math/PortableMath.h"
#include "engine/math/Rotation.h"
#include "engine/math/SmoothDamp.h"

namespace eng {

// Drives every running rig in the engine's camera-rig slot: after the game's OnLateUpdate calls, and
// ahead of any other system's hook there (drawing must see the camera where the rig put it). Rigs
// sign up as they are made, so a frame visits the few rigs rather than every component.
class FollowRigDriver : public EngineSystem {
public:
    SystemOrder Order() const override { return SystemOrder::MoveCameras; }

    void Add(FollowRig& rig) { _rigs.emplace_back(&rig); }

    void OnAfterLateUpdate() override {
        std::erase_if(_rigs, [](const Ref<FollowRig>& rig) { return !rig; });
        const float deltaSeconds = Time::DeltaTime();
        for (size_t i = 0; i < _rigs.size(); ++i) {
            if (FollowRig* rig = _rigs[i].Get(); rig && rig->IsActiveAndEnabled())
                rig->Drive(deltaSeconds);
        }
    }

private:
    std::vector<Ref<FollowRig>> _rigs;  // in creation order
};

namespace {

constexpr float NO_SPEED_LIMIT = std::numeric_limits<float>::infinity();
constexpr float MIN_LOOK_DISTANCE_SQUARED = 1e-10f;
// Two unrelated rates across and up the view, so the wobble does not trace a line.
constexpr float SHAKE_ACROSS_HZ = 13.0f;
constexpr float SHAKE_UP_HZ = 17.0f;
constexpr float TWO_PI = 6.28318531f;

}  // namespace

void FollowRig::OnCreate() {
    // Made here rather than at the first frame: a system added while the engine walks its systems
    // would disturb that walk.
    Engine::System<FollowRigDriver>().Add(*this);
}

void FollowRig::OnEnable() {
    _placed = false;
}

void FollowRig::Drive(float deltaSeconds) {
    Camera* target = camera ? camera.Get() : Camera::Main().Get();
    if (!target)
        return;
    Node& node = target->GetNode();
    // The damping works on where the rig put the camera, not on where the shake moved it.
    node.SetPosition(node.Position() - _shakeOffset);
    _shakeOffset = glm::vec3(0.0f);
    if (const SceneObject* follow = followTarget.Get()) {
        const glm::vec3 goal = follow->GetNode().Position() + _followOffset;
        glm::vec3 position = node.Position();
        for (int axis = 0; axis < 3; ++axis) {
            if (!_placed || dampingSeconds[axis] <= 0.0f) {
                position[axis] = goal[axis];
                _velocity[axis] = 0.0f;
            } else {
                position[axis] = SmoothDamp::Step(position[axis], goal[axis], _velocity[axis],
                                                  dampingSeconds[axis], NO_SPEED_LIMIT, deltaSeconds);
            }
        }
        node.SetPosition(position);
        _placed = true;
    }
    if (const SceneObject* look = lookAtTarget.Get()) {
        const glm::vec3 toTarget = look->GetNode().Position() + lookAtOffset - node.Position();
        // Standing on the target gives no direction: keep the last rotation rather than snap to identity.
        if (glm::dot(toTarget, toTarget) > MIN_LOOK_DISTANCE_SQUARED)
            node.SetRotation(Rotation::LookRotation(toTarget));
    }
    if (_shakeLeftSeconds > 0.0f) {
        _shakeLeftSeconds = std::max(0.0f, _shakeLeftSeconds - deltaSeconds);
        const float elapsed = _shakeSeconds - _shakeLeftSeconds;
        const float fade = _shakeSeconds > 0.0f ? _shakeLeftSeconds / _shakeSeconds : 0.0f;
        _shakeOffset = _shakeStrength * fade *
                       (node.Right() * PortableMath::Sin(TWO_PI * SHAKE_ACROSS_HZ * elapsed) +
                        node.Up() * PortableMath::Sin(TWO_PI * SHAKE_UP_HZ * elapsed + 1.3f));
        node.SetPosition(node.Position() + _shakeOffset);
    }
}

void FollowRig::Shake(float strength, float durationSeconds) {
    _shakeStrength = strength;
    _shakeSeconds = std::max(durationSeconds, 0.0f);
    _shakeLeftSeconds = _shakeSeconds;
}

}  // namespace eng

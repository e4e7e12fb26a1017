#include "engine/tween/Tweens.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/detail/FloatTarget.h"
#include "engine/tween/detail/LocalJumpTarget.h"
#include "engine/tween/detail/NodeMoveTarget.h"
#include "engine/tween/detail/PropertyTweenState.h"
#include "engine/tween/detail/RotationShakeTarget.h"
#include "engine/tween/detail/SequenceState.h"
#include "engine/tween/detail/TweenBlocks.h"
#include "engine/tween/detail/TweenSystem.h"
#include "engine/tween/detail/Vector2Target.h"

namespace eng {
namespace {

std::string Describe(const Object& object, const char* kind) {
    return object.Name() + "/" + kind;
}

std::unique_ptr<ITweenTarget> MoveTarget(Node& node, Space space, glm::vec3 target, glm::bvec3 axes) {
    return std::make_unique<NodeMoveTarget>(node, space, target, axes);
}

// The masks say which components of the target vector count. MoveX to 5 passes (5, 0, 0) with
// X_AXIS, so the zeros are fillers and not positions to move to.
constexpr glm::bvec3 ALL_AXES{true, true, true};
constexpr glm::bvec3 X_AXIS{true, false, false};
constexpr glm::bvec3 Y_AXIS{false, true, false};
constexpr glm::bvec3 Z_AXIS{false, false, true};

}  // namespace

Tween Tweens::Start(std::string description, float durationSeconds, std::unique_ptr<ITweenTarget> target) {
    auto state = TweenBlocks::MakeState<PropertyTweenState>(std::move(description), durationSeconds,
                                                            std::move(target));
    Engine::System<TweenSystem>().Add(state);
    return Tween(state);
}

Tween Tweens::Move(Node& node, glm::vec3 target, float durationSeconds) {
    return Start(Describe(node.Owner(), "Move"), durationSeconds,
                 MoveTarget(node, Space::World, target, ALL_AXES));
}

Tween Tweens::MoveX(Node& node, float target, float durationSeconds) {
    return Start(Describe(node.Owner(), "MoveX"), durationSeconds,
                 MoveTarget(node, Space::World, glm::vec3(target, 0, 0), X_AXIS));
}

Tween Tweens::MoveY(Node& node, float target, float durationSeconds) {
    return Start(Describe(node.Owner(), "MoveY"), durationSeconds,
                 MoveTarget(node, Space::World, glm::vec3(0, target, 0), Y_AXIS));
}

Tween Tweens::MoveZ(Node& node, float target, float durationSeconds) {
    return Start(Describe(node.Owner(), "MoveZ"), durationSeconds,
                 MoveTarget(node, Space::World, glm::vec3(0, 0, target), Z_AXIS));
}

// Space::Self selects the position in the parent's space; the rest matches Move.
Tween Tweens::LocalMove(Node& node, glm::vec3 target, float durationSeconds) {
    return Start(Describe(node.Owner(), "LocalMove"), durationSeconds,
                 MoveTarget(node, Space::Self, target, ALL_AXES));
}

Tween Tweens::LocalMoveX(Node& node, float target, float durationSeconds) {
    return Start(Describe(node.Owner(), "LocalMoveX"), durationSeconds,
                 MoveTarget(node, Space::Self, glm::vec3(target, 0, 0), X_AXIS));
}

Tween Tweens::LocalMoveY(Node& node, float target, float durationSeconds) {
    return Start(Describe(node.Owner(), "LocalMoveY"), durationSeconds,
                 MoveTarget(node, Space::Self, glm::vec3(0, target, 0), Y_AXIS));
}

Tween Tweens::LocalMoveZ(Node& node, float target, float durationSeconds) {
    return Start(Describe(node.Owner(), "LocalMoveZ"), durationSeconds,
                 MoveTarget(node, Space::Self, glm::vec3(0, 0, target), Z_AXIS));
}

Tween Tweens::LocalJump(Node& node, glm::vec3 target, float jumpPower, int jumpCount, float durationSeconds) {
    return Start(Describe(node.Owner(), "LocalJump"), durationSeconds,
                 std::make_unique<LocalJumpTarget>(node, target, jumpPower, jumpCount));
}

// The duration goes to the state, which keeps the time, while the target receives the whole
// settings.
Tween Tweens::ShakeRotation(Node& node, const ShakeSettings& settings) {
    return Start(Describe(node.Owner(), "ShakeRotation"), settings.durationSeconds,
                 std::make_unique<RotationShakeTarget>(node, settings));
}

// No object is passed in, so the log name has no owner part and only a link set by the caller can
// tie the tween to an object's life.
Tween Tweens::Float(float from, float to, float durationSeconds, std::function<void(float)> onValue) {
    return Start("Float", durationSeconds, std::make_unique<FloatTarget>(from, to, std::move(onValue)));
}

Tween Tweens::Vector2(Component& owner, const char* kind, std::function<glm::vec2()> get,
                      std::function<void(glm::vec2)> set, glm::vec2 target, float durationSeconds) {
    // The owner serves twice: its name goes into the log description, and the target watches it so
    // that the tween stops when it is destroyed.
    return Start(Describe(owner, kind), durationSeconds,
                 std::make_unique<Vector2Target>(owner, std::move(get), std::move(set), target));
}

Tween Tweens::DelayedCall(float delaySeconds, std::function<void()> call, bool ignoreTimeScale) {
    // With a null target there is no value to write; the tween's duration is the wait itself, and
    // reaching its end runs the call.
    Tween tween = Start("DelayedCall", delaySeconds, nullptr);
    // SetUpdate is applied for both values of the flag, since a new state plays on scaled time by
    // default.
    tween.OnComplete(std::move(call)).SetUpdate(ignoreTimeScale);
    return tween;
}

Sequence Tweens::NewSequence() {
    auto state = TweenBlocks::MakeState<SequenceState>();
    Engine::System<TweenSystem>().Add(state);
    return Sequence(state);
}

int Tweens::Kill(int id, bool complete) {
    // The system is made on first use, so a kill before any tween exists simply returns 0.
    return Engine::System<TweenSystem>().Kill(id, complete);
}

int Tweens::ActiveCount() {
    return Engine::System<TweenSystem>().ActiveCount();
}

}  // namespace eng

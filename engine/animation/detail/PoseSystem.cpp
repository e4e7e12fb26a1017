#include "engine/animation/detail/PoseSystem.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
namespace {

// Where a character's flip and lean turn it, above its feet (model space, world units).
constexpr float BODY_PIVOT_HEIGHT = 0.75f;
// Limbs further than this from the model's centre line swing; nearer ones (torso, head) do not.
constexpr float SWINGING_LIMB_MIN_OFFSET = 0.05f;
// Limbs above this height are arms, the rest legs; arms swing against the leg on their side.
constexpr float ARM_MIN_HEIGHT = 0.5f;

// The whole model bobs, hops, leans and flips about its body's centre (model space).
glm::mat4 BodyOffset(const AnimationPose& pose) {
    glm::mat4 offset =
        glm::translate(glm::mat4(1.0f), {0.0f, pose.bodyBobWorld + pose.jumpHeightWorld, 0.0f});
    offset = glm::translate(offset, {0.0f, BODY_PIVOT_HEIGHT, 0.0f});
    offset = glm::rotate(offset, glm::radians(pose.flipDegrees + pose.leanDegrees), {1.0f, 0.0f, 0.0f});
    return glm::translate(offset, {0.0f, -BODY_PIVOT_HEIGHT, 0.0f});
}

// A side limb swings about its top on top of the body's offset: arms against the leg on their side,
// left against right.
glm::mat4 LimbOffset(glm::mat4 offset, const AnimationPose& pose, const Node& limb, const Node& renderNode,
                     const MeshRenderer& renderer) {
    const glm::vec3 limbPosition = limb.LocalPosition();
    if (std::abs(limbPosition.x) <= SWINGING_LIMB_MIN_OFFSET)
        return offset;
    const float side = limbPosition.x > 0.0f ? 1.0f : -1.0f;
    const float sign = limbPosition.y > ARM_MIN_HEIGHT ? side : -side;
    const float halfHeight = MeshRenderer::LocalBounds(renderer.mesh).extents.y * renderNode.LocalScale().y;
    const glm::vec3 pivot = limbPosition + glm::vec3(0.0f, halfHeight, 0.0f);
    offset = glm::translate(offset, pivot);
    offset = glm::rotate(offset, glm::radians(pose.limbSwingDegrees * sign), {1.0f, 0.0f, 0.0f});
    return glm::translate(offset, -pivot);
}

}  // namespace

void PoseSystem::Add(Animator& animator) {
    _animators.emplace_back(&animator);
}

void PoseSystem::OnAfterLateUpdate() {
    for (const Ref<MeshRenderer>& renderer : _posed) {
        if (renderer)
            renderer->ClearPose();
    }
    _posed.clear();
    std::erase_if(_animators, [](const Ref<Animator>& animator) { return !animator; });
    for (const Ref<Animator>& animator : _animators) {
        // A knocked-out character's animator is off: its ragdoll's bodies pose it.
        if (animator->IsActiveAndEnabled())
            PoseCharacter(*animator);
    }
}

void PoseSystem::PoseCharacter(const Animator& animator) {
    for (const Node* limb : animator.GetNode().Children())
        PoseSubtree(animator, *limb, *limb);
}

void PoseSystem::PoseSubtree(const Animator& animator, const Node& limb, const Node& node) {
    const SceneObject& object = node.Owner();
    if (!object.ActiveInHierarchy() || object.GetComponent<Animator>())
        return;
    if (const Ref<MeshRenderer> renderer = object.GetComponent<MeshRenderer>()) {
        const Node& model = animator.GetNode();
        const glm::mat4 offset =
            LimbOffset(BodyOffset(animator.Pose()), animator.Pose(), limb, node, *renderer);
        const glm::mat4& modelToWorld = model.LocalToWorldMatrix();
        renderer->SetPose(modelToWorld * offset * glm::inverse(modelToWorld) * node.LocalToWorldMatrix());
        _posed.push_back(renderer);
    }
    for (const Node* child : node.Children())
        PoseSubtree(animator, limb, *child);
}

}  // namespace eng

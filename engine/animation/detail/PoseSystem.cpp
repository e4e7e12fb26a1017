#include "engine/animation/detail/PoseSystem.h"

#include <cmath>
#include <functional>
#include <utility>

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

size_t PoseSystem::ShapeOf(const Node& node) {
    size_t shape = std::hash<const Node*>{}(&node);
    shape = shape * 31 + node.Owner().Components().size();
    for (const Node* child : node.Children())
        shape = shape * 1000003 + ShapeOf(*child);
    return shape;
}

void PoseSystem::Add(Animator& animator) {
    _characters.push_back({Ref<Animator>(&animator), 0, {}});
}

void PoseSystem::OnAfterLateUpdate() {
    for (const Ref<MeshRenderer>& renderer : _posed) {
        if (renderer)
            renderer->ClearPose();
    }
    _posed.clear();
    std::erase_if(_characters, [](const Character& character) { return !character.animator; });
    for (Character& character : _characters) {
        // A knocked-out character's animator is off: its ragdoll's bodies pose it.
        if (character.animator->IsActiveAndEnabled())
            PoseCharacter(character);
    }
}

void PoseSystem::PoseCharacter(Character& character) {
    const Animator& animator = *character.animator;
    const Node& model = animator.GetNode();
    // The renderers are looked up again only when the character's tree has changed shape.
    const size_t shape = ShapeOf(model);
    bool stale = shape != character.shape;
    for (const Limb& limb : character.limbs)
        stale = stale || !limb.renderer;
    if (stale) {
        character.limbs.clear();
        for (const Node* limb : model.Children())
            FindRenderers(*limb, *limb, character.limbs);
        character.shape = shape;
    }
    const AnimationPose& pose = animator.Pose();
    const glm::mat4 body = BodyOffset(pose);
    const glm::mat4& modelToWorld = model.LocalToWorldMatrix();
    const glm::mat4 worldToModel = glm::inverse(modelToWorld);
    for (const Limb& limb : character.limbs) {
        MeshRenderer& renderer = *limb.renderer;
        if (!renderer.IsActiveAndEnabled())
            continue;
        const Node& node = renderer.GetNode();
        const glm::mat4 offset = LimbOffset(body, pose, *limb.limb, node, renderer);
        renderer.SetPose(modelToWorld * offset * worldToModel * node.LocalToWorldMatrix());
        _posed.push_back(limb.renderer);
    }
}

void PoseSystem::FindRenderers(const Node& limb, const Node& node, std::vector<Limb>& found) {
    const SceneObject& object = node.Owner();
    if (object.GetComponent<Animator>())
        return;
    if (Ref<MeshRenderer> renderer = object.GetComponent<MeshRenderer>())
        found.push_back({std::move(renderer), &limb});
    for (const Node* child : node.Children())
        FindRenderers(limb, *child, found);
}

}  // namespace eng

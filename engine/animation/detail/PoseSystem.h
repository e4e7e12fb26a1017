#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace eng {

class Animator;
class MeshRenderer;
class Node;

// Poses every running animator's character for drawing, after the game's OnLateUpdate calls
// and the camera rigs, before the frame is drawn: each mesh renderer under an animator gets the
// world matrix its pose puts it at. Poses are drawn only: nodes, colliders and play never see
// them, and a headless run computes them all the same. A renderer that no running animator posed
// this frame is drawn at its node's placement.
class PoseSystem : public EngineSystem {
public:
    // `animator` signs up once, when it is made; the system forgets it when it is destroyed.
    void Add(Animator& animator);
    void OnAfterLateUpdate() override;

private:
    void PoseCharacter(const Animator& animator);
    // Poses the renderers in `node`'s subtree, which hangs from the model's child `limb`; a
    // subtree with an animator of its own is left to that one.
    void PoseSubtree(const Animator& animator, const Node& limb, const Node& node);

    std::vector<Ref<Animator>> _animators;  // in creation order
    std::vector<Ref<MeshRenderer>> _posed;  // posed in the last frame, to stand down first
};

}  // namespace eng

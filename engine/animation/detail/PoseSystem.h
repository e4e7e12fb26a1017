#pragma once

#include <cstddef>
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
    // A mesh renderer under an animator and the model's child it hangs from.
    struct Limb {
        Ref<MeshRenderer> renderer;
        const Node* limb;  // valid while the tree keeps its shape
    };
    struct Character {
        Ref<Animator> animator;
        size_t shape;  // of the tree when `limbs` were found
        std::vector<Limb> limbs;
    };

    // Changes when a node of the tree, its place or its count of components does.
    static size_t ShapeOf(const Node& node);
    // The renderers in `node`'s subtree, which hangs from the model's child `limb`; a subtree with
    // an animator of its own is left to that one.
    static void FindRenderers(const Node& limb, const Node& node, std::vector<Limb>& found);
    void PoseCharacter(Character& character);

    std::vector<Character> _characters;     // in creation order
    std::vector<Ref<MeshRenderer>> _posed;  // posed in the last frame, to stand down first
};

}  // namespace eng

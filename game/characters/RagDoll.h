#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace game {

// Switches a character's body between animated (limbs kinematic, their colliders off, the
// animation running) and physical (limbs thrown by physics, the node's own collider off and its
// own body kinematic, the animation stopped).
class RagDoll : public BaseComponent {
public:
    void ActivateRagDoll(bool ragDollState);
    // An impulse (an instant change of momentum) on every body of the ragdoll.
    void AddForceToRagDoll(glm::vec3 force);

protected:
    // Gathers every collider and body of the node and its descendants, inactive ones included,
    // and starts animated.
    void OnCreate() override;

private:
    std::vector<eng::Ref<eng::Collider>> _subCollider;
    std::vector<eng::Ref<eng::Rigidbody>> _subRigidBody;
};

}  // namespace game

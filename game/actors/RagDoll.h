#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/BaseComponent.h"

namespace game {

// Switches a character's body between animated (limbs kinematic, their colliders off, the
// animation running) and physical (limbs thrown by physics, the node's own collider off and its
// own body kinematic, the animation stopped).
//
// A thrown ragdoll stays in the simulation until its bodies sleep or MAX_THROWN_SECONDS have
// passed; then its limbs turn kinematic and their colliders off, so that it keeps its pose on
// screen and costs nothing more.
class RagDoll : public BaseComponent {
public:
    // Long enough for a ragdoll thrown straight up to land; one that flew off the platform has
    // fallen out of sight by then.
    static constexpr float MAX_THROWN_SECONDS = 10.0f;

    void ActivateRagDoll(bool ragDollState);
    // An impulse (an instant change of momentum) on every body of the ragdoll.
    void AddForceToRagDoll(glm::vec3 force);

protected:
    // Gathers every collider and body of the node and its descendants, inactive ones included,
    // and starts animated.
    void OnCreate() override;

private:
    eng::Routine LeaveOnceAtRest();
    // Whether every body that the ragdoll throws is asleep.
    bool AtRest() const;

    std::vector<eng::Ref<eng::Collider>> _subCollider;
    std::vector<eng::Ref<eng::Rigidbody>> _subRigidBody;
    eng::RoutineHandle _leaving;  // while thrown
};

}  // namespace game

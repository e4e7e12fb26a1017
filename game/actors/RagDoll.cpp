#include "game/actors/RagDoll.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void RagDoll::OnCreate() {
    _subCollider = GetSceneObject().GetComponentsInChildren<eng::Collider>(true);
    _subRigidBody = GetSceneObject().GetComponentsInChildren<eng::Rigidbody>(true);
    ActivateRagDoll(false);
}

void RagDoll::ActivateRagDoll(bool ragDollState) {
    for (const eng::Ref<eng::Collider>& collider : _subCollider)
        collider->SetEnabled(ragDollState);
    for (const eng::Ref<eng::Rigidbody>& body : _subRigidBody)
        body->SetIsKinematic(!ragDollState);
    // The node's own parts are in the lists too; these two steps undo the loops for them.
    if (const eng::Ref<eng::Rigidbody> own = Rb())
        own->SetIsKinematic(ragDollState);
    if (const eng::Ref<eng::Collider> own = Col())
        own->SetEnabled(!ragDollState);
    if (const eng::Ref<eng::Animator> animator = AnimOfObj())
        animator->SetEnabled(!ragDollState);
    if (_leaving)
        StopRoutine(_leaving);
    _leaving = ragDollState && IsActiveAndEnabled() ? StartRoutine(LeaveOnceAtRest()) : eng::RoutineHandle{};
}

eng::Routine RagDoll::LeaveOnceAtRest() {
    const float thrownAt = eng::Time::Seconds();
    while (!AtRest() && eng::Time::Seconds() - thrownAt < MAX_THROWN_SECONDS)
        co_await eng::NextFrame{};
    // Kinematic bodies without a solid collider stay out of the simulation where they are.
    for (const eng::Ref<eng::Collider>& collider : _subCollider)
        collider->SetEnabled(false);
    for (const eng::Ref<eng::Rigidbody>& body : _subRigidBody)
        body->SetIsKinematic(true);
    _leaving = {};
}

bool RagDoll::AtRest() const {
    for (const eng::Ref<eng::Rigidbody>& body : _subRigidBody) {
        if (body->IsActiveAndEnabled() && !body->IsKinematic() && !body->IsSleeping())
            return false;
    }
    return true;
}

void RagDoll::AddForceToRagDoll(glm::vec3 force) {
    for (const eng::Ref<eng::Rigidbody>& body : _subRigidBody)
        body->AddImpulse(force);
}

}  // namespace game

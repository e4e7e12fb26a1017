#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class btConeTwistConstraint;

namespace eng {

class PhysicsWorld;
class Rigidbody;

struct ConeTwistJointSettings {
    Ref<Rigidbody> connectedBody;     // absent: the body is held at its place in the world
    glm::vec3 anchor{0.0f};           // the pivot, in this node's local space (scaled with it)
    glm::vec3 twistAxis{0, 1, 0};     // in this node's local space; the cone opens around it
    float swingLimitDegrees = 45.0f;  // how far the axis may lean, in any direction
    float twistLimitDegrees = 30.0f;  // how far the body may turn about the axis, either way
};

// A ball-and-socket joint with a cone limit and a twist limit, the usual ragdoll limb joint.
// It joins the Rigidbody on its own object to the connected body at the anchor; the two poses
// at the moment the joint forms are its rest pose. It holds while both bodies run and is
// formed again when they come back. Jointed bodies do not collide with each other.
class ConeTwistJoint final : public Component {
public:
    explicit ConeTwistJoint(const ConeTwistJointSettings& settings = {});
    ~ConeTwistJoint() override;

    const ConeTwistJointSettings& Settings() const { return _settings; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    ConeTwistJointSettings _settings;
    std::unique_ptr<btConeTwistConstraint> _constraint;  // absent until both bodies are in the world
    PhysicsWorld* _world = nullptr;                      // absent while not running
    Rigidbody* _own = nullptr;                           // the bodies the constraint joins
    Rigidbody* _connected = nullptr;                     // absent for a joint to the world
    // The world's lists: every running joint, and those waiting to be formed, which are formed
    // in the order in which they started running (_order).
    int _slot = -1;
    int _waitingSlot = -1;
    uint64_t _order = 0;
};

}  // namespace eng

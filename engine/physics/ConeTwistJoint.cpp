#include "engine/physics/ConeTwistJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {

ConeTwistJoint::ConeTwistJoint(const ConeTwistJointSettings& settings) : _settings(settings) {}

ConeTwistJoint::~ConeTwistJoint() = default;

void ConeTwistJoint::OnEnable() {
    PhysicsWorld::Active().Register(*this);
}

void ConeTwistJoint::OnDisable() {
    if (_world)
        _world->Unregister(*this);
}

}  // namespace eng

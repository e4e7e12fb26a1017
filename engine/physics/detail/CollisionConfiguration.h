#pragma once

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include "engine/physics/detail/TriggerDepthSolver.h"

namespace eng::detail {

// Bullet's default algorithms, with the sphere-box test for sphere and box pairs, which the
// default sends through GJK and EPA: a stack trigger's sphere against every brick it passes is
// the most common pair in play. Pairs with a trigger that would go through GJK and EPA (a
// capsule against a brick, a column or a stack's sphere) have an algorithm of their own.
class CollisionConfiguration final : public btDefaultCollisionConfiguration {
public:
    CollisionConfiguration();

    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0, int proxyType1) override;
    // For a pair of these shapes with a trigger on one side: GJK without EPA where the pair would
    // otherwise take both, else null (the pair's usual algorithm is as cheap already).
    btCollisionAlgorithmCreateFunc* TriggerAlgorithm(int proxyType0, int proxyType1);

private:
    TriggerDepthSolver _triggerDepth;
    btConvexConvexAlgorithm::CreateFunc _triggerConvex{&_triggerDepth};
    btSphereBoxCollisionAlgorithm::CreateFunc _sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc _boxSphere;  // the same test, the box first
};

}  // namespace eng::detail

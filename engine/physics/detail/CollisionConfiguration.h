#pragma once

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

namespace eng::detail {

// Bullet's default algorithms, with the sphere-box test for sphere and box pairs, which the
// default sends through GJK and EPA: a stack trigger's sphere against every brick it passes is
// the most common pair in play.
class CollisionConfiguration final : public btDefaultCollisionConfiguration {
public:
    CollisionConfiguration();

    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0, int proxyType1) override;

private:
    btSphereBoxCollisionAlgorithm::CreateFunc _sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc _boxSphere;  // the same test, the box first
};

}  // namespace eng::detail

#include "engine/physics/detail/CollisionConfiguration.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace eng::detail {

CollisionConfiguration::CollisionConfiguration() {
    _boxSphere.m_swapped = true;
}

btCollisionAlgorithmCreateFunc* CollisionConfiguration::getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                                        int proxyType1) {
    if (proxyType0 == SPHERE_SHAPE_PROXYTYPE && proxyType1 == BOX_SHAPE_PROXYTYPE)
        return &_sphereBox;
    if (proxyType0 == BOX_SHAPE_PROXYTYPE && proxyType1 == SPHERE_SHAPE_PROXYTYPE)
        return &_boxSphere;
    return btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
}

btCollisionAlgorithmCreateFunc* CollisionConfiguration::TriggerAlgorithm(int proxyType0, int proxyType1) {
    return getCollisionAlgorithmCreateFunc(proxyType0, proxyType1) == m_convexConvexCreateFunc
               ? &_triggerConvex
               : nullptr;
}

}  // namespace eng::detail

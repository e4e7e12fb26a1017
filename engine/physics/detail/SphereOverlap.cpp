#include "engine/physics/detail/SphereOverlap.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace eng {

bool SphereOverlap::Touches(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                            btScalar radius) {
    const btVector3 local = pose.invXform(center);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            const btVector3 closest(std::clamp(local.x(), -half.x(), half.x()),
                                    std::clamp(local.y(), -half.y(), half.y()),
                                    std::clamp(local.z(), -half.z(), half.z()));
            return (local - closest).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return local.length2() <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int up = capsule.getUpAxis();
            btVector3 closest(0, 0, 0);
            closest[up] = std::clamp(local[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
            const btScalar reach = radius + capsule.getRadius();
            return (local - closest).length2() <= reach * reach;
        }
    }
    return false;  // no collider is made of another shape
}

}  // namespace eng

#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/BulletObjects.h"

namespace eng::detail {

// Bullet asks it for every new broadphase pair: the layers must collide, and a body's own parts
// never pair with each other.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask)) {
            return false;
        }
        const int bodyA = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex2();
        const int bodyB = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex2();
        return bodyA == BulletObjects::NO_BODY || bodyA != bodyB;
    }
};

}  // namespace eng::detail

#pragma once

#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/detail/BulletObjects.h"

namespace eng::detail {

// Bullet tells it every object whose bounds meet the query's; it keeps those that may hold a
// collider on the query's layers.
class OverlapCandidates final : public btBroadphaseAabbCallback {
public:
    OverlapCandidates(LayerMask mask, std::vector<const btCollisionObject*>& found)
        : objects(found), _mask(mask) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (BulletObjects::MayHold(*proxy, _mask))
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    std::vector<const btCollisionObject*>& objects;

private:
    LayerMask _mask;
};

}  // namespace eng::detail

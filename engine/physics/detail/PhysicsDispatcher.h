#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/core/detail/PoolAllocator.h"

namespace eng {
class ContactTracker;
}

namespace eng::detail {

class CollisionConfiguration;

// Bullet asks it, every step, whether to run the narrow phase of a pair, and for every manifold
// it makes and drops; it tells the contact tracker which manifolds the step examined. A manifold
// belongs to the broadphase pair whose narrow phase made it (a body's parts have one each), so
// the manifolds of each pair are listed, linked through their handles.
class PhysicsDispatcher final : public btCollisionDispatcher {
public:
    PhysicsDispatcher(CollisionConfiguration* configuration, ContactTracker& contacts);

    // A pair with a trigger takes the configuration's trigger algorithm where it has one.
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;

    // Activation is not asked: only bodies that may sleep do, and a sleeping one still keeps its
    // contacts up to date. A pair that nothing moved since it was last
    // examined keeps the contact points found then.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    // The manifold carries its tracker handle in a field that Bullet's own single-threaded
    // world leaves alone.
    btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override;
    void releaseManifold(btPersistentManifold* manifold) override;

    int Handle(const btPersistentManifold& manifold) const;

    // The object moved, appeared or changed its filter since the last step.
    void MarkMoved(btCollisionObject& object) const;
    void BeginStep() { _examined.clear(); }
    void EndStep() { ++_step; }
    // The handles of the manifolds whose pairs this step's narrow phase ran; some may have
    // closed since.
    std::span<const int> Examined() const { return _examined; }

private:
    struct Link {
        uint64_t pair = 0;  // the broadphase pair's proxies
        int next = -1;      // the pair's other manifolds
        int previous = -1;
        bool listed = false;
    };

    static uint64_t PairKey(const btBroadphasePair& pair);
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

    CollisionConfiguration& _configuration;
    ContactTracker& _contacts;
    int _step = 0;
    bool _needed = false;       // the last answer of needsCollision
    bool _narrowPhase = false;  // within a pair's narrow phase, which makes its manifolds
    uint64_t _narrowPhasePair = 0;
    std::vector<Link> _links;  // by handle
    BlockPool _mapNodes;
    PooledHashMap<uint64_t, int> _firstManifold{_mapNodes};
    std::vector<int> _examined;
};

}  // namespace eng::detail

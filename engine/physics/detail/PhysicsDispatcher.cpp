#include "engine/physics/detail/PhysicsDispatcher.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Assert.h"
#include "engine/physics/detail/CollisionConfiguration.h"
#include "engine/physics/detail/ContactTracker.h"

namespace eng::detail {

PhysicsDispatcher::PhysicsDispatcher(CollisionConfiguration* configuration, ContactTracker& contacts)
    : btCollisionDispatcher(configuration), _configuration(*configuration), _contacts(contacts) {
    setNearCallback(&PhysicsDispatcher::NearCallback);
}

btCollisionAlgorithm* PhysicsDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
    // A body's parts come here one by one: the shapes are the parts', the objects the body's.
    if (queryType == BT_CONTACT_POINT_ALGORITHMS &&
        (!a->getCollisionObject()->hasContactResponse() || !b->getCollisionObject()->hasContactResponse())) {
        if (btCollisionAlgorithmCreateFunc* trigger = _configuration.TriggerAlgorithm(
                a->getCollisionShape()->getShapeType(), b->getCollisionShape()->getShapeType())) {
            btCollisionAlgorithmConstructionInfo info;
            info.m_dispatcher1 = this;
            info.m_manifold = sharedManifold;
            return trigger->CreateCollisionAlgorithm(info, a, b);
        }
    }
    return btCollisionDispatcher::findAlgorithm(a, b, sharedManifold, queryType);
}

bool PhysicsDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    _needed = (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject() ||
               a->getUserIndex3() == _step || b->getUserIndex3() == _step) &&
              a->checkCollideWith(b) && b->checkCollideWith(a);
    return _needed;
}

btPersistentManifold* PhysicsDispatcher::getNewManifold(const btCollisionObject* a,
                                                        const btCollisionObject* b) {
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(a, b);
    const int handle = _contacts.OpenManifold(manifold);
    manifold->m_companionIdA = handle;
    if (static_cast<size_t>(handle) >= _links.size())
        _links.resize(static_cast<size_t>(handle) + 1);
    Link& link = _links[static_cast<size_t>(handle)];
    link = {};
    if (_narrowPhase) {
        link.pair = _narrowPhasePair;
        link.listed = true;
        const auto [first, inserted] = _firstManifold.try_emplace(_narrowPhasePair, handle);
        if (!inserted) {
            link.next = first->second;
            _links[static_cast<size_t>(first->second)].previous = handle;
            first->second = handle;
        }
    }
    return manifold;
}

void PhysicsDispatcher::releaseManifold(btPersistentManifold* manifold) {
    const int handle = Handle(*manifold);
    Link& link = _links[static_cast<size_t>(handle)];
    if (link.listed) {
        if (link.previous >= 0) {
            _links[static_cast<size_t>(link.previous)].next = link.next;
        } else if (link.next >= 0) {
            _firstManifold[link.pair] = link.next;
        } else {
            _firstManifold.erase(link.pair);
        }
        if (link.next >= 0)
            _links[static_cast<size_t>(link.next)].previous = link.previous;
    }
    link = {};
    _contacts.CloseManifold(handle);
    btCollisionDispatcher::releaseManifold(manifold);
}

int PhysicsDispatcher::Handle(const btPersistentManifold& manifold) const {
    ENG_ASSERT(_contacts.Manifold(manifold.m_companionIdA) == &manifold, "a manifold lost its handle");
    return manifold.m_companionIdA;
}

void PhysicsDispatcher::MarkMoved(btCollisionObject& object) const {
    object.setUserIndex3(_step);
}

uint64_t PhysicsDispatcher::PairKey(const btBroadphasePair& pair) {
    return static_cast<uint64_t>(static_cast<uint32_t>(pair.m_pProxy0->m_uniqueId)) << 32 |
           static_cast<uint32_t>(pair.m_pProxy1->m_uniqueId);
}

void PhysicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto& self = static_cast<PhysicsDispatcher&>(dispatcher);
    // Bullet asks needsCollision first (its algorithms may ask again, of the same objects).
    self._needed = false;
    self._narrowPhase = true;
    self._narrowPhasePair = PairKey(pair);
    defaultNearCallback(pair, dispatcher, info);
    self._narrowPhase = false;
    if (!self._needed)
        return;
    const auto first = self._firstManifold.find(self._narrowPhasePair);
    for (int handle = first == self._firstManifold.end() ? -1 : first->second; handle >= 0;
         handle = self._links[static_cast<size_t>(handle)].next) {
        self._examined.push_back(handle);
    }
}

}  // namespace eng::detail

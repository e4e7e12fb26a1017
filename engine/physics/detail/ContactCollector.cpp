#include "engine/physics/detail/ContactCollector.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletObjects.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsDispatcher.h"

namespace eng::detail {
namespace {

// Bullet keeps manifold points a little apart from each other's surface too; closer than this
// two colliders touch. Larger than the solver's resting jitter, so a body resting on another
// keeps touching it.
constexpr float CONTACT_OFFSET = 0.01f;  // world units

}  // namespace

void ContactCollector::Collect(const PhysicsDispatcher& dispatcher, ContactTracker& contacts) {
    for (const int handle : dispatcher.Examined()) {
        const void* open = contacts.Manifold(handle);
        if (!open)
            continue;
        const auto& manifold = *static_cast<const btPersistentManifold*>(open);
        contacts.BeginManifold(handle);
        // Only a body's points may come from different colliders (its parts).
        const bool partsMayDiffer = manifold.getBody0()->getUserIndex() == BulletObjects::BODY_OWNER ||
                                    manifold.getBody1()->getUserIndex() == BulletObjects::BODY_OWNER;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > CONTACT_OFFSET)
                continue;
            Collider* first = BulletObjects::ColliderOf(*manifold.getBody0(), point.m_index0);
            Collider* second = BulletObjects::ColliderOf(*manifold.getBody1(), point.m_index1);
            if (!first || !second)
                continue;
            const bool wantsMore =
                contacts.AddPoint(*first, first->_body, *second, second->_body,
                                  {BulletMath::ToGlm(point.getPositionWorldOnA()),
                                   BulletMath::ToGlm(point.getPositionWorldOnB()),
                                   BulletMath::ToGlm(point.m_normalWorldOnB), point.getDistance()});
            if (!wantsMore && !partsMayDiffer)
                break;
        }
        contacts.EndManifold();
    }
    contacts.EndStep();
}

}  // namespace eng::detail

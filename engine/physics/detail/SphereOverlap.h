#pragma once

#include <LinearMath/btScalar.h>

class btCollisionShape;
class btTransform;
class btVector3;

namespace eng {

// Whether a sphere meets a collider's shape, touching included. Exact closed-form tests for the
// shapes colliders are made of (box, sphere, capsule along Y): a sphere query meets hundreds of
// candidates, and a narrow-phase run for each costs ten times as much.
class SphereOverlap {
public:
    static bool Touches(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                        btScalar radius);
};

}  // namespace eng

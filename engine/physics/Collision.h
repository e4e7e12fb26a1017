#pragma once

#include <span>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ContactPoint.h"

namespace eng {

class Collider;

// What OnCollisionEnter receives: the collider that was hit, its object and the contact points
// of the step in which the two began touching. The points live only as long as the call: a
// receiver that keeps them copies them.
struct Collision {
    Ref<Collider> collider;        // the other collider
    Ref<SceneObject> sceneObject;  // the other collider's own object (its tag tells walls apart)
    std::span<const ContactPoint> contacts;
};

}  // namespace eng

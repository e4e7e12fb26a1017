#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint.h"

namespace eng {

class Collider;
class Component;
class Rigidbody;
class SceneObject;

// Turns each physics step's touching pairs into enter events. A pair enters when it touches
// in this step and did not in the last one: as a trigger pair when either collider is a
// trigger, as a collision pair when both are solid and at least one has a dynamic body (other
// pairs raise nothing). Events are collected during the step and sent after it, pair by pair
// in the order of the colliders' creation.
class ContactTracker {
public:
    // One touching point of a pair, as the step's narrow phase found it.
    struct TouchPoint {
        glm::vec3 pointOnFirst{0.0f};
        glm::vec3 pointOnSecond{0.0f};
        glm::vec3 normalOnSecond{0.0f};  // from the second collider towards the first
        float separation = 0;
    };

    // Starts gathering the touching points of a new step.
    void BeginStep();
    // Adds one touching point between two colliders of the step (bodies: their attached ones, or
    // null). Returns whether further points of the same pair matter.
    bool AddPoint(Collider& first, Rigidbody* firstBody, Collider& second, Rigidbody* secondBody,
                  const TouchPoint& point);
    // Compares the step's pairs with the last step's and keeps the ones that entered.
    void EndStep();
    // Sends the entered pairs' events to the components of each collider's object and, if it is
    // another, of its body's object. A pair whose collider stopped running meanwhile sends nothing.
    void Dispatch();
    // Drops the pairs of a collider that leaves the world, without an event: it may enter again.
    void Forget(const Collider& collider);

private:
    using PairKey = std::pair<uint64_t, uint64_t>;  // instance ids, the older collider first

    enum class Kind { Trigger, Collision };

    struct Sample {
        PairKey key;
        Kind kind;
        Collider* low;
        Collider* high;
        Rigidbody* lowBody;
        Rigidbody* highBody;
        TouchPoint point;  // first = low
    };

    struct Side {
        Ref<Collider> collider;
        Ref<SceneObject> bodyObject;  // absent when the body is on the collider's own object or there is none
        std::vector<ContactPoint> contacts;
    };

    struct Entered {
        Kind kind;
        Side low;
        Side high;
    };

    static Side MakeSide(Collider& collider, Rigidbody* body);
    void Deliver(Kind kind, const Side& self, const Side& other);

    std::vector<PairKey> _current;   // this step's touching pairs, with repeats until EndStep
    std::vector<Sample> _fresh;      // the points of pairs that did not touch in the last step
    std::vector<PairKey> _touching;  // the last step's, sorted
    std::vector<Entered> _entered;
    std::vector<Entered> _dispatching;           // the entered pairs being sent; kept for its room
    std::vector<Ref<Component>> _receivers;      // likewise for one collider's receivers
};

}  // namespace eng

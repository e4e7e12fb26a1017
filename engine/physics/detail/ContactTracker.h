#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Ref.h"
#include "engine/core/detail/PoolAllocator.h"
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
//
// It follows the narrow phase's manifolds (one per pair of Bullet objects, or of a body part and
// another object): only those the step examined are read again, and one whose pairs stop or start
// touching changes the count of manifolds through which each of its pairs touches. A pair that
// nothing examined keeps touching as it did, at no cost.
class ContactTracker {
public:
    // One touching point of a pair, as the step's narrow phase found it.
    struct TouchPoint {
        glm::vec3 pointOnFirst{0.0f};
        glm::vec3 pointOnSecond{0.0f};
        glm::vec3 normalOnSecond{0.0f};  // from the second collider towards the first
        float separation = 0;
    };

    // A manifold came into being: the handle under which it is read and closed.
    int OpenManifold(const void* manifold);
    // The manifold is gone: its pairs no longer touch through it.
    void CloseManifold(int handle);
    // The manifold behind a handle, or null once it is closed.
    const void* Manifold(int handle) const {
        ENG_ASSERT(handle >= 0 && static_cast<size_t>(handle) < _manifolds.size(),
                   "a manifold handle was opened");
        return _manifolds[static_cast<size_t>(handle)].manifold;
    }

    // Starts reading an examined manifold's points anew; EndManifold ends it.
    void BeginManifold(int handle);
    // Adds one touching point between two colliders of the manifold being read (bodies: their
    // attached ones, or null). Returns whether further points of the same pair matter.
    bool AddPoint(Collider& first, Rigidbody* firstBody, Collider& second, Rigidbody* secondBody,
                  const TouchPoint& point);
    void EndManifold();
    // Settles the pairs whose touching changed since the last step and keeps the ones that entered.
    void EndStep();
    // Sends the entered pairs' events to the components of each collider's object and, if it is
    // another, of its body's object. A pair whose collider stopped running meanwhile sends nothing.
    void Dispatch();
    // Makes the pairs of a collider that left the world (its manifolds closed) enter anew should
    // it come back: it leaves without an event.
    void Forget(const Collider& collider);

private:
    using PairKey = std::pair<uint64_t, uint64_t>;  // instance ids, the older collider first

    struct PairKeyHash {
        size_t operator()(const PairKey& key) const {
            return std::hash<uint64_t>()(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
        }
    };

    enum class Kind { Trigger, Collision };

    struct Pair {
        int manifolds = 0;     // through how many manifolds the pair touches now
        bool touched = false;  // whether it touched at the end of the last step
        bool changed = false;  // listed in _changed
    };

    // A manifold holds at most four points, so at most four pairs.
    static constexpr size_t MAX_PAIRS_PER_MANIFOLD = 4;

    struct ManifoldPairs {
        const void* manifold = nullptr;  // null while the handle is free
        std::array<PairKey, MAX_PAIRS_PER_MANIFOLD> keys{};
        size_t count = 0;
    };

    struct Sample {
        PairKey key;
        size_t order;  // of arrival, which keeps a pair's points in the narrow phase's order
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
    };

    struct Entered {
        Kind kind;
        Side low;
        Side high;
        size_t firstPoint;  // the low side's points, then as many of the high side's, in the batch
        size_t points;
    };

    // What one dispatch sends.
    struct Batch {
        std::vector<Entered> entered;
        std::vector<ContactPoint> points;
    };

    static Side MakeSide(Collider& collider, Rigidbody* body);
    void Deliver(Kind kind, const Side& self, const Side& other, std::span<const ContactPoint> contacts);
    void Count(const PairKey& key, int change);

    BlockPool _pairNodes;  // erased pairs' nodes are reused
    PooledHashMap<PairKey, Pair, PairKeyHash> _pairs{_pairNodes};
    std::vector<PairKey> _changed;  // pairs whose count changed since the last step ended
    std::vector<ManifoldPairs> _manifolds;
    std::vector<int> _freeManifolds;
    int _reading = -1;                                      // the manifold being read
    ManifoldPairs _read;                                    // the pairs found in it so far
    std::array<bool, MAX_PAIRS_PER_MANIFOLD> _readFresh{};  // whether each did not touch in the last step
    std::vector<Sample> _fresh;  // the points of pairs that did not touch in the last step
    Batch _collected;
    Batch _spare;                            // the last dispatch's, kept for its room
    std::vector<Ref<Component>> _receivers;  // likewise for one collider's receivers
};

}  // namespace eng

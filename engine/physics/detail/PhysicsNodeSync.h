#pragma once

#include <utility>
#include <vector>

#include "engine/core/detail/PoolAllocator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/SlotList.h"

class btDiscreteDynamicsWorld;

namespace eng {
class Collider;
class Node;
}  // namespace eng

namespace eng::detail {

class PhysicsDispatcher;

// The placed pieces of a world by the node each follows: nodes that moved are pushed into Bullet,
// and after a step the dynamic bodies' poses are written back to their nodes.
class PhysicsNodeSync {
public:
    // A placed collider or a body in Bullet: one of the two.
    struct Piece {
        Collider* collider;
        Rigidbody* body;
    };
    using Pieces = PooledMultimap<const Node*, Piece>;

    PhysicsNodeSync(btDiscreteDynamicsWorld& world, const PhysicsDispatcher& dispatcher);
    PhysicsNodeSync(const PhysicsNodeSync&) = delete;
    PhysicsNodeSync& operator=(const PhysicsNodeSync&) = delete;

    // Watches the node of a collider being placed or a body entering Bullet (one of the two).
    void Watch(Node& node, Collider* collider, Rigidbody* body);
    void Unwatch(Node& node, Collider* collider, Rigidbody* body);
    // The pieces following `node`: its own, newest first (the order in which they are pushed),
    // in every standard library.
    std::pair<Pieces::iterator, Pieces::iterator> PiecesAt(const Node* node) {
        return _pieces.equal_range(node);
    }

    // Pushes the placed pieces on the nodes that moved since the last sync; a dynamic body only
    // when `teleportDynamicBodies` (game code moved its node).
    void PushMovedNodes(bool teleportDynamicBodies);
    void Push(Collider& collider);
    void Push(Rigidbody& body, bool teleportDynamicBodies);
    // World poses are set through the parents' current poses: parents go first, and bodies at
    // one depth in the order in which they started running.
    void WriteBack(const SlotList<Rigidbody, &Rigidbody::_dynamicSlot>& dynamicBodies);

private:
    btDiscreteDynamicsWorld& _world;
    const PhysicsDispatcher& _dispatcher;
    // The map's nodes come back to this pool when erased, so that pieces starting and stopping
    // in play allocate nothing once it has grown.
    BlockPool _mapNodes;
    Pieces _pieces{_mapNodes};
    std::vector<std::pair<int, Rigidbody*>> _moving;  // reused every step
};

}  // namespace eng::detail

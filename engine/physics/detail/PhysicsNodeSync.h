#pragma once

#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/detail/BlockPool.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsBlocks.h"
#include "engine/physics/detail/SlotList.h"

class btDiscreteDynamicsWorld;

namespace eng {
class Collider;
}  // namespace eng

namespace eng::detail {

class PhysicsDispatcher;

// The placed pieces of a world by the node each follows: nodes that moved are pushed into Bullet,
// and after a step the dynamic bodies' poses are written back to their nodes.
class PhysicsNodeSync {
public:
    // A placed collider or a body in Bullet (one of the two), linked into the node it follows.
    struct Piece : Node::Watcher {
        Collider* collider;
        Rigidbody* body;
    };

    PhysicsNodeSync(btDiscreteDynamicsWorld& world, const PhysicsDispatcher& dispatcher);
    PhysicsNodeSync(const PhysicsNodeSync&) = delete;
    PhysicsNodeSync& operator=(const PhysicsNodeSync&) = delete;

    // Watches the node of a collider being placed or a body entering Bullet (one of the two).
    void Watch(Node& node, Collider* collider, Rigidbody* body);
    void Unwatch(Node& node, Collider* collider, Rigidbody* body);
    // Calls `visit` with each piece following `node`, newest first (the order in which they
    // are pushed); `visit` must not watch or unwatch.
    template <class Visit>
    static void ForEachPiece(const Node& node, Visit&& visit) {
        for (Node::Watcher* watcher = node.Watchers(); watcher; watcher = watcher->next)
            visit(static_cast<Piece&>(*watcher));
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
    // Pieces come back to the physics pool when unwatched, so that pieces starting and stopping
    // in play allocate nothing once it has grown, in this world or the one before.
    BlockPool& _piecePool = PhysicsBlocks::Pool();
    std::vector<std::pair<int, Rigidbody*>> _moving;  // reused every step
};

}  // namespace eng::detail

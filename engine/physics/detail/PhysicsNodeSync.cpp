#include "engine/physics/detail/PhysicsNodeSync.h"

#include <algorithm>
#include <new>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/BulletObjects.h"
#include "engine/physics/detail/PhysicsDispatcher.h"

namespace eng::detail {
namespace {

int Depth(const Node& node) {
    int depth = 0;
    for (const Node* parent = node.Parent(); parent; parent = parent->Parent())
        ++depth;
    return depth;
}

}  // namespace

PhysicsNodeSync::PhysicsNodeSync(btDiscreteDynamicsWorld& world, const PhysicsDispatcher& dispatcher)
    : _world(world), _dispatcher(dispatcher) {}

void PhysicsNodeSync::Watch(Node& node, Collider* collider, Rigidbody* body) {
    auto* piece = new (_piecePool.Allocate(sizeof(Piece))) Piece{{}, collider, body};
    node.Watch(*piece);
}

void PhysicsNodeSync::Unwatch(Node& node, Collider* collider, Rigidbody* body) {
    for (Node::Watcher* watcher = node.Watchers(); watcher; watcher = watcher->next) {
        auto& piece = static_cast<Piece&>(*watcher);
        if (piece.collider == collider && piece.body == body) {
            node.Unwatch(piece);
            piece.~Piece();
            _piecePool.Deallocate(&piece, sizeof(Piece));
            return;
        }
    }
}

void PhysicsNodeSync::PushMovedNodes(bool teleportDynamicBodies) {
    for (Node* node : Node::MovedWatched()) {
        ForEachPiece(*node, [&](Piece& piece) {
            if (piece.collider) {
                Push(*piece.collider);
            } else {
                Push(*piece.body, teleportDynamicBodies);
            }
        });
    }
}

void PhysicsNodeSync::Push(Collider& collider) {
    if (collider._placement == Collider::Placement::Standalone) {
        collider._object->setWorldTransform(BulletObjects::ColliderPose(collider));
        _world.updateSingleAabb(collider._object.get());
        _dispatcher.MarkMoved(*collider._object);
        return;
    }
    if (collider._placement != Collider::Placement::BodyPart)
        return;
    Rigidbody& body = *collider._body;
    // On the body's own node the part's place in the body never changes.
    if (!body._inWorld || &collider.GetSceneObject() == &body.GetSceneObject())
        return;
    body._compound->updateChildTransform(
        collider._partIndex, BulletObjects::BodyPose(body).inverse() * BulletObjects::ColliderPose(collider));
    _world.updateSingleAabb(body._body.get());
    _dispatcher.MarkMoved(*body._body);
}

void PhysicsNodeSync::Push(Rigidbody& body, bool teleportDynamicBodies) {
    if (!body._inWorld)
        return;
    btRigidBody& rigid = *body._body;
    const btTransform pose = BulletObjects::BodyPose(body);
    if (body.IsKinematic()) {
        // Bullet derives the kinematic velocity from the last step's pose to this one.
        rigid.setWorldTransform(pose);
        rigid.activate(true);
    } else if (teleportDynamicBodies) {
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        body.WakeUp();
    } else {
        return;
    }
    _world.updateSingleAabb(&rigid);
    _dispatcher.MarkMoved(rigid);
}

void PhysicsNodeSync::WriteBack(const SlotList<Rigidbody, &Rigidbody::_dynamicSlot>& dynamicBodies) {
    std::vector<std::pair<int, Rigidbody*>>& moving = _moving;
    moving.clear();
    for (Rigidbody* body : dynamicBodies)
        moving.emplace_back(Depth(body->GetNode()), body);
    std::sort(moving.begin(), moving.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->_id < b.second->_id;
    });
    for (const auto& [depth, body] : moving) {
        const btTransform& pose = body->_body->getWorldTransform();
        body->GetNode().SetPositionAndRotation(BulletMath::ToGlm(pose.getOrigin()),
                                               BulletMath::ToGlm(pose.getRotation()));
    }
}

}  // namespace eng::detail

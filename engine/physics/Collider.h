#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class btCollisionObject;
class btCollisionShape;

namespace eng {

class PhysicsWorld;
namespace detail {
class BulletObjects;
class ContactCollector;
class PhysicsNodeSync;
}  // namespace detail
class Rigidbody;

// A shape that takes part in physics while its component runs: it touches other colliders,
// raises trigger and collision enters, and answers queries and presses. It moves with the
// nearest running Rigidbody on its object or an ancestor; without one it is static and simply
// follows its node. A trigger overlaps without pushing. The node's scale scales the shape.
// Disabling the collider, or deactivating its object, takes it out of the world without an
// event; its Bullet objects stay with the component and come back when it runs again.
class Collider : public Component {
public:
    ~Collider() override;

    // The shape's centre in the node's local space (scaled with the node).
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // The body this collider moves with; absent for a static collider or one that is not running.
    Ref<Rigidbody> AttachedRigidbody() const;

protected:
    Collider(glm::vec3 center, bool isTrigger);

    // The Bullet shape for the collider's dimensions, scaled by the node's absolute lossy scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const = 0;
    // A derived collider calls this after changing a dimension.
    void ShapeChanged();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class detail::BulletObjects;
    friend class detail::ContactCollector;
    friend class detail::PhysicsNodeSync;

    enum class Placement { None, Standalone, BodyPart };

    glm::vec3 _center;
    bool _isTrigger;
    std::unique_ptr<btCollisionShape> _shape;    // absent until created, or after a dimension changed
    glm::vec3 _shapeScale{0.0f};                 // the scale _shape was made for
    std::unique_ptr<btCollisionObject> _object;  // used while standalone
    PhysicsWorld* _world = nullptr;              // absent while not running
    Rigidbody* _body = nullptr;                  // the attached body, as of the last placement
    Placement _placement = Placement::None;
    int _partIndex = -1;  // child index in the body's compound shape
    int _layer = 0;       // the layer the standalone object was filed under
    // The world's lists: every running collider, and those waiting for a placement, which are
    // placed in the order in which they started running (_order).
    int _slot = -1;
    int _waitingSlot = -1;
    uint64_t _order = 0;
};

}  // namespace eng

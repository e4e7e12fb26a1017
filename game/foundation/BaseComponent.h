#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/EventSubscriber.h"

namespace eng {
class Animator;
class Collider;
class LineRenderer;
class Node;
class RectTransform;
class Renderer;
class Rigidbody;
class SceneObject;
}  // namespace eng

namespace game {

// The base of nearly every game component. It listens to nothing unless a subclass overrides
// SubscribeEvent/UnsubscribeEvent (EventSubscriber ties both to enabling and disabling).
//
// Sibling parts are looked up on first use and cached. A getter looks again whenever its cache
// is absent (never set, or its object destroyed), so it may return absent and find the part at a
// later call; lookups cover this component's own scene object only (RendOfObj: then its
// descendants). Setters store what they are given, unchecked.
//
// Pools (PoolPattern) call OnGetFromPool when they hand the object out and OnGiveToPool when it
// comes back; overrides should call the base version, which does the parenting, hiding and
// activation.
class BaseComponent : public EventSubscriber {
public:
    void SubscribeEvent() override {}
    void UnsubscribeEvent() override {}

    eng::Ref<eng::Collider> Col() const;
    void SetCol(eng::Ref<eng::Collider> col);
    // Never absent: falls back to this component's own object.
    eng::Ref<eng::SceneObject> Go() const;
    void SetGo(eng::Ref<eng::SceneObject> go);
    eng::Ref<eng::Rigidbody> Rb() const;
    void SetRb(eng::Ref<eng::Rigidbody> rb);
    // Falls back to this component's own node; a node set here counts while its object lives.
    eng::Node& TransformOfObj() const;
    void SetTransformOfObj(eng::Node* node);  // null clears it
    virtual eng::Ref<eng::Animator> AnimOfObj() const;
    virtual void SetAnimOfObj(eng::Ref<eng::Animator> anim);

    // Taken from a pool: detached to the root (world placement kept), then activated.
    virtual void OnGetFromPool();
    // Given back: detached to the root (world placement kept), hide flags 1, then deactivated,
    // which unsubscribes its listeners.
    virtual void OnGiveToPool();

protected:
    eng::Ref<eng::LineRenderer> LineRend() const;
    void SetLineRend(eng::Ref<eng::LineRenderer> lineRenderer);
    eng::Ref<eng::RectTransform> Rect() const;
    void SetRect(eng::Ref<eng::RectTransform> rect);
    // The object's own renderer, else the first one among its active descendants.
    eng::Ref<eng::Renderer> RendOfObj() const;
    void SetRendOfObj(eng::Ref<eng::Renderer> renderer);

private:
    mutable eng::Ref<eng::Collider> _col;
    mutable eng::Ref<eng::SceneObject> _go;
    mutable eng::Ref<eng::LineRenderer> _lineRenderer;
    mutable eng::Ref<eng::Rigidbody> _rb;
    mutable eng::Ref<eng::RectTransform> _rect;
    // The node is held through its object, which is what a Ref can watch.
    mutable eng::Ref<eng::SceneObject> _transformOfObj;
    mutable eng::Ref<eng::Animator> _anim;
    mutable eng::Ref<eng::Renderer> _rendOfObj;
};

}  // namespace game

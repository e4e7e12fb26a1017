/*
 * Fills each cached reference on first use and serves the pool callbacks from the same getters.
 * The caches are mutable so that const getters can fill them, and a value given to a setter wins
 * while its object lives. OnGetFromPool and OnGiveToPool act on whatever Go() and TransformOfObj()
 * return, which is this component's own object unless a setter named another.
 */
#include "game/foundation/BaseComponent.h"

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr int HIDDEN_IN_LISTING = 1;
}

eng::Ref<eng::Collider> BaseComponent::Col() const {
    if (!_col)
        _col = GetComponent<eng::Collider>();
    return _col;
}

void BaseComponent::SetCol(eng::Ref<eng::Collider> col) {
    _col = std::move(col);
}

eng::Ref<eng::SceneObject> BaseComponent::Go() const {
    if (!_go)
        _go = eng::Ref<eng::SceneObject>(GetSceneObject());
    return _go;
}

void BaseComponent::SetGo(eng::Ref<eng::SceneObject> go) {
    _go = std::move(go);
}

eng::Ref<eng::Rigidbody> BaseComponent::Rb() const {
    if (!_rb)
        _rb = GetComponent<eng::Rigidbody>();
    return _rb;
}

void BaseComponent::SetRb(eng::Ref<eng::Rigidbody> rb) {
    _rb = std::move(rb);
}

eng::Node& BaseComponent::TransformOfObj() const {
    if (!_transformOfObj)
        _transformOfObj = eng::Ref<eng::SceneObject>(GetSceneObject());
    // The node is asked for anew at each call, so no raw node pointer outlives the object that
    // owns it.
    return _transformOfObj->GetNode();
}

void BaseComponent::SetTransformOfObj(eng::Node* node) {
    // Clearing the reference does not leave the component without a node: the next
    // TransformOfObj() falls back to its own.
    _transformOfObj = node ? eng::Ref<eng::SceneObject>(node->Owner()) : eng::Ref<eng::SceneObject>();
}

eng::Ref<eng::Animator> BaseComponent::AnimOfObj() const {
    if (!_anim)
        _anim = GetComponent<eng::Animator>();
    return _anim;
}

void BaseComponent::SetAnimOfObj(eng::Ref<eng::Animator> anim) {
    _anim = std::move(anim);
}

void BaseComponent::OnGetFromPool() {
    TransformOfObj().Detach();
    // Activation comes after detaching, so the SubscribeEvent it leads to through OnEnable already
    // finds the object at the root.
    Go()->SetActive(true);
}

void BaseComponent::OnGiveToPool() {
    TransformOfObj().Detach();
    Go()->SetHideFlags(HIDDEN_IN_LISTING);
    // Deactivating comes last: UnsubscribeEvent runs through OnDisable once the object is detached
    // and flagged.
    Go()->SetActive(false);
}

eng::Ref<eng::LineRenderer> BaseComponent::LineRend() const {
    if (!_lineRenderer)
        _lineRenderer = GetComponent<eng::LineRenderer>();
    return _lineRenderer;
}

void BaseComponent::SetLineRend(eng::Ref<eng::LineRenderer> lineRenderer) {
    _lineRenderer = std::move(lineRenderer);
}

eng::Ref<eng::RectTransform> BaseComponent::Rect() const {
    if (!_rect)
        _rect = GetComponent<eng::RectTransform>();
    return _rect;
}

void BaseComponent::SetRect(eng::Ref<eng::RectTransform> rect) {
    _rect = std::move(rect);
}

eng::Ref<eng::Renderer> BaseComponent::RendOfObj() const {
    if (!_rendOfObj)
        _rendOfObj = GetComponent<eng::Renderer>();
    // Descendants are searched only when the object has no renderer itself, and a hit is cached
    // like any other.
    if (!_rendOfObj)
        _rendOfObj = GetSceneObject().GetComponentInChildren<eng::Renderer>();
    return _rendOfObj;
}

void BaseComponent::SetRendOfObj(eng::Ref<eng::Renderer> renderer) {
    _rendOfObj = std::move(renderer);
}

}  // namespace game

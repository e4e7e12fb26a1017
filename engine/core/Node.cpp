#include "engine/core/Node.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Errors.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/detail/EngineContext.h"
#include "engine/math/Euler.h"
#include "engine/math/Rotation.h"

namespace eng {
namespace {

struct MovedWatched {
    std::vector<Node*> nodes;
    uint64_t parentChanges = 0;
};

MovedWatched& MovedWatchedState() {
    return EngineContext::Run<MovedWatched>();
}

}  // namespace

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    if (parent && parent->IsChildOf(*this))
        return;  // a node cannot go under its own subtree
    const bool wasActive = _owner->ActiveInHierarchy();
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    if (_parent)
        _parent->RemoveChild(*this);
    _parent = parent;
    ++MovedWatchedState().parentChanges;
    if (_parent)
        _parent->_children.push_back(this);
    if (worldPositionStays) {
        if (_parent) {
            const glm::vec3 parentScale = _parent->LossyScale();
            _localPosition = _parent->InverseTransformPoint(worldPosition);
            _localRotation = glm::normalize(glm::inverse(_parent->Rotation()) * worldRotation);
            _localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                    parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                    parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // A child lives in its parent's scene, so one kept across loads keeps its children with it.
    if (_parent && &_parent->Owner().GetScene() != &_owner->GetScene())
        _parent->Owner().GetScene().AdoptSubtree(*_owner);
    MarkDirty();
    _owner->OnHierarchyActivityMayHaveChanged(wasActive);
}

Node& Node::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw IndexOutOfRangeError();
    return *_children[static_cast<size_t>(index)];
}

int Node::SiblingIndex() const {
    if (!_parent)
        return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts positions after the node has been taken out. With children A B C D, moving A to
// 2 leaves B C D and then gives B C A D. Values out of range are clamped to the first or last
// place, and a root is left alone.
void Node::SetSiblingIndex(int index) {
    if (!_parent)
        return;
    auto& siblings = _parent->_children;
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    ENG_ASSERT(self != siblings.end(), "a child is listed by its parent");
    siblings.erase(self);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Node::SetAsLastSibling() {
    if (_parent)
        SetSiblingIndex(_parent->ChildCount() - 1);
}

Node& Node::Root() {
    Node* node = this;
    while (node->_parent)
        node = node->_parent;
    return *node;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* node = this; node; node = node->_parent) {
        if (node == &ancestor)
            return true;
    }
    return false;
}

// Looks at direct children only and returns the first match in sibling order, or null.
Node* Node::Find(std::string_view name) const {
    for (Node* child : _children) {
        if (child->_owner->Name() == name)
            return child;
    }
    return nullptr;
}

void Node::SetLocalPosition(glm::vec3 position) {
    _localPosition = position;
    MarkDirty();
}

void Node::SetLocalRotation(glm::quat rotation) {
    // Normalising here keeps rounding errors from building up when rotations are multiplied onto
    // each other repeatedly, as Rotate does.
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Node::SetLocalScale(glm::vec3 scale) {
    _localScale = scale;
    MarkDirty();
}

glm::vec3 Node::LocalEulerAngles() const {
    return Euler::FromQuaternion(_localRotation);
}

void Node::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(Euler::ToQuaternion(degrees));
}

// The fourth column of the matrix holds the translation, which is the node's origin in world
// space.
glm::vec3 Node::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Node::SetPosition(glm::vec3 position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    MarkDirty();
}

glm::quat Node::Rotation() const {
    if (_worldDirty)
        Compose();
    return _worldRotation;
}

void Node::SetRotation(glm::quat rotation) {
    rotation = glm::normalize(rotation);
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * rotation) : rotation;
    MarkDirty();
}

glm::vec3 Node::EulerAngles() const {
    return Euler::FromQuaternion(Rotation());
}

void Node::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Euler::ToQuaternion(degrees));
}

glm::vec3 Node::LossyScale() const {
    if (_worldDirty)
        Compose();
    return _lossyScale;
}

void Node::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Node::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Node::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 Node::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Node::SetForward(glm::vec3 forward, glm::vec3 up) {
    SetRotation(Rotation::LookRotation(forward, up));
}

const glm::mat4& Node::LocalToWorldMatrix() const {
    if (_worldDirty)
        Compose();
    return _localToWorld;
}

void Node::Compose() const {
    // Translation, rotation and scale composed in place: the rotation's columns scaled, the
    // position as the last column, as the product of the three matrices would give.
    glm::mat4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = glm::vec4(_localPosition, 1.0f);
    if (_parent) {
        _localToWorld = _parent->LocalToWorldMatrix() * local;
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        _lossyScale = _parent->_lossyScale * _localScale;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _worldDirty = false;
    UnmarkAncestors();
}

glm::mat4 Node::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Node::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

// Rotation only, so the length is kept. TransformVector also applies scale, and TransformPoint
// applies scale and translation.
glm::vec3 Node::TransformDirection(glm::vec3 localDirection) const {
    return Rotation() * localDirection;
}

glm::vec3 Node::InverseTransformDirection(glm::vec3 worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

glm::vec3 Node::TransformVector(glm::vec3 localVector) const {
    // A fourth component of 0 cancels the translation column.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localVector, 0.0f));
}

void Node::Translate(glm::vec3 translation, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Node::Rotate(glm::vec3 eulerDegrees, Space relativeTo) {
    const glm::quat delta = Euler::ToQuaternion(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the node's own axes; the world case multiplies on
        // the left to turn about the world's.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Node::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    const glm::quat delta = Rotation::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: at (1,0,0), half a turn about the Y axis through the
    // origin leads to (-1,0,0). The node's own rotation then turns by the same amount.
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Node::LookAt(glm::vec3 worldTarget, glm::vec3 up) {
    const glm::vec3 direction = worldTarget - Position();
    // This is a squared length, so a target closer than about 1e-6 units gives no usable direction
    // and the rotation stays as it was.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    SetRotation(Rotation::LookRotation(direction, up));
}

Node::~Node() {
    if (_listed)
        std::erase(MovedWatchedState().nodes, this);
}

const std::vector<Node*>& Node::MovedWatched() {
    return MovedWatchedState().nodes;
}

void Node::ClearMovedWatched() {
    std::vector<Node*>& nodes = MovedWatchedState().nodes;
    for (Node* node : nodes) {
        node->_listed = false;
        node->UnmarkAncestors();
    }
    nodes.clear();
}

uint64_t Node::ParentChanges() {
    return MovedWatchedState().parentChanges;
}

void Node::Watch(Watcher& watcher) {
    watcher.next = _watchers;
    _watchers = &watcher;
    // Not listed yet: the marks above no longer promise that everything under them is.
    UnmarkAncestors();
}

void Node::Unwatch(Watcher& watcher) {
    Watcher** link = &_watchers;
    while (*link != &watcher) {
        ENG_ASSERT(*link, "a node unwatched by what watches it");
        link = &(*link)->next;
    }
    *link = watcher.next;
    watcher.next = nullptr;
}

void Node::UnmarkAncestors() const {
    // A marked node's ancestors are marked only up to the first unmarked one, by construction.
    for (Node* node = _parent; node && node->_childrenMarked; node = node->_parent)
        node->_childrenMarked = false;
}

void Node::NoteChanged() {
    if (_watchers && !_listed) {
        _listed = true;
        MovedWatchedState().nodes.push_back(this);
    }
}

void Node::MarkDirty() {
    _worldDirty = true;
    NoteChanged();
    // Marked children are dirty and listed throughout already: a column moved every frame walks
    // its bricks once, not at every move, even when it is read between moves.
    if (_childrenMarked)
        return;
    for (Node* child : _children)
        child->MarkDirty();
    _childrenMarked = true;
}

void Node::RemoveChild(Node& child) {
    const auto listed = std::find(_children.begin(), _children.end(), &child);
    ENG_ASSERT(listed != _children.end(), "a child is listed by its parent");
    _children.erase(listed);
}

}  // namespace eng

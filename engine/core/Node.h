#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

namespace detail {
class ComponentLifecycle;
class Destruction;
}  // namespace detail

class SceneObject;

enum class Space { World, Self };

// The placement of a scene object: local position, rotation and scale relative to its
// parent, and an ordered list of children (the sibling index is meaningful). Axes follow the
// engine's convention (see engine/math/Euler.h): +X right, +Y up, +Z forward.
class Node {
public:
    explicit Node(SceneObject& owner) : _owner(&owner) {}
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    SceneObject& Owner() const { return *_owner; }

    // Hierarchy. Parent may be null (a root).
    Node* Parent() const { return _parent; }
    // Re-parents under `parent` (null makes a root). With worldPositionStays the world
    // placement is kept; otherwise the local values are kept. Activation follows the new parent.
    void SetParent(Node* parent, bool worldPositionStays = true);
    // Makes this node a root, keeping its world placement.
    void Detach() { SetParent(nullptr, true); }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Throws IndexOutOfRangeError for a bad index.
    Node& GetChild(int index) const;
    const std::vector<Node*>& Children() const { return _children; }
    // Room for `count` children, so that parenting that many under it allocates nothing.
    void ReserveChildren(int count) { _children.reserve(static_cast<size_t>(count)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped into the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Node& Root();
    bool IsChildOf(const Node& ancestor) const;  // true for the node itself too
    // The direct child with this name, or null.
    Node* Find(std::string_view name) const;

    // Local placement.
    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale);
    glm::vec3 LocalEulerAngles() const;  // degrees in [0, 360)
    void SetLocalEulerAngles(glm::vec3 degrees);

    // World placement.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;  // degrees in [0, 360)
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns the node so that its forward points along `forward` with `up` as the up hint.
    void SetForward(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;  // rotation only
    glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;
    glm::vec3 TransformVector(glm::vec3 localVector) const;  // rotation and scale

    void Translate(glm::vec3 translation, Space relativeTo = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    // Points forward at the target with `up` as the up hint.
    void LookAt(glm::vec3 worldTarget, glm::vec3 up = {0, 1, 0});
    void LookAt(const Node& target, glm::vec3 up = {0, 1, 0}) { LookAt(target.Position(), up); }

    // A system that mirrors placement (physics) links a record of its own into each node it
    // mirrors, once per mirrored piece: a watched node that moves (or whose ancestor moves, or
    // whose object changes layer) is listed, once, in MovedWatched until ClearMovedWatched. So
    // the mirror visits only what moved rather than everything it holds, and finds what it
    // mirrors on a moved node without looking it up.
    struct Watcher {
        Watcher* next = nullptr;  // the node's next older watcher
    };
    // Links `watcher` in as the node's newest; it stays linked until Unwatch.
    void Watch(Watcher& watcher);
    // Unlinks a watcher that Watch linked in.
    void Unwatch(Watcher& watcher);
    // The newest watcher, or null: the rest follow it, newest first.
    Watcher* Watchers() const { return _watchers; }
    static const std::vector<Node*>& MovedWatched();
    static void ClearMovedWatched();
    // Lists a watched node as moved without moving it.
    void NoteChanged();
    // Counts the changes of any node's parent in the run: a mirror that saw the same count at
    // its last visit knows that no moved node changed its ancestors.
    static uint64_t ParentChanges();

private:
    friend class SceneObject;
    friend class detail::Destruction;
    void MarkDirty();
    // Composes the world matrix, rotation and scale from the parent's and the local ones.
    void Compose() const;
    // Clears the mark of the ancestors: something under them is clean or unlisted again.
    void UnmarkAncestors() const;
    void RemoveChild(Node& child);

    SceneObject* _owner;
    Node* _parent = nullptr;
    std::vector<Node*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // The world placement, composed when first asked for after a change here or above.
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _lossyScale{1.0f};
    mutable bool _worldDirty = true;
    Watcher* _watchers = nullptr;
    bool _listed = false;  // in MovedWatched
    // Every node below this one is dirty and, where watched, listed; cleared when any of them is
    // composed or unlisted, so the mark never outlives what it promises. A marked node's
    // children are marked too.
    mutable bool _childrenMarked = false;
};

}  // namespace eng

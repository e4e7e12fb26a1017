#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

namespace detail {
class ComponentLifecycle;
class Destruction;
}  // namespace detail

class Component;
class Scene;

// An object of a scene: a name, one Node, a list of components, a layer (0-31), a tag, hide
// flags and an active flag. A scene owns its objects.
class SceneObject : public Object {
public:
    // Makes an object in the active scene. While a scene or prefab is being built, its
    // components' creation is held back until the build ends.
    static SceneObject& Create(std::string name);

    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Node& GetNode() { return _node; }
    const Node& GetNode() const { return _node; }
    Scene& GetScene() const { return *_scene; }

    int Layer() const { return _layer; }
    void SetLayer(int layer);  // 0-31; anything else throws IndexOutOfRangeError
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int HideFlags() const { return _hideFlags; }
    void SetHideFlags(int flags) { _hideFlags = flags; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active when this object and every ancestor is active.
    bool ActiveInHierarchy() const;
    // Deactivation disables every running component below (and stops their routines);
    // activation enables them again, once each.
    void SetActive(bool active);
    bool IsPendingDestroy() const { return _pendingDestroy; }

    // Adds a component; outside a build its creation and enabling run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = As<T>(*component); typed && !IsGone(*component))
                return Ref<T>(typed);
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        for (const auto& component : _components) {
            if (auto* typed = As<T>(*component); typed && !IsGone(*component))
                found.emplace_back(typed);
        }
        return found;
    }
    // Searches this object, then its descendants depth first, in sibling order.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return {};
        if (Ref<T> own = GetComponent<T>())
            return own;
        for (const Node* child : _node.Children()) {
            if (Ref<T> found = child->Owner().GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Node;
    friend class detail::Destruction;
    friend class detail::ComponentLifecycle;
    friend class Scene;
    friend class Object;

    static bool IsGone(const Component& component);
    // A final type is matched by its exact type, without a cast's walk of the class tree: the
    // layout asks every element's object for its canvas and rectangle many times a frame.
    // C is Component: a parameter, so that typeid waits for the instantiation, where Component is
    // complete (clang checks a non-dependent typeid where the template is defined).
    template <class T, class C = Component>
    static T* As(C& component) {
        if constexpr (std::is_final_v<T>) {
            return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
        } else {
            return dynamic_cast<T*>(&component);
        }
    }
    void Attach(std::unique_ptr<Component> component);
    void OnHierarchyActivityMayHaveChanged(bool wasActive);

    template <class T>
    void CollectInChildren(std::vector<Ref<T>>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (Ref<T>& own : GetComponents<T>())
            found.push_back(own);
        for (const Node* child : _node.Children())
            child->Owner().CollectInChildren(found, includeInactive);
    }

    Scene* _scene;
    Node _node;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    int _hideFlags = 0;
    bool _activeSelf = true;
    bool _pendingDestroy = false;
    bool _dying = false;  // in an immediate destroy's walk
    size_t _sceneIndex = 0;
};

}  // namespace eng

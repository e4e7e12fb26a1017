#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {

namespace detail {
class ComponentLifecycle;
class Destruction;
}  // namespace detail

// Per-scene state of an engine module (the physics world, say): made on first use and
// destroyed with its scene, after the scene's objects.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
};

// A scene owns its objects, in creation order (the order in which the engine lists them).
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // Index in the build list; -1 for scenes outside it.
    int BuildIndex() const { return _buildIndex; }

    // Makes an object in this scene, under `parent` if given (keeping local values).
    SceneObject& CreateObject(std::string name, Node* parent = nullptr);

    // Live objects in creation order (objects pending destruction included).
    std::vector<SceneObject*> Objects() const;
    std::vector<SceneObject*> RootObjects() const;
    size_t ObjectCount() const;

    // First component of type T on an object active in the hierarchy, in creation order.
    template <class T>
    Ref<T> FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : _objects) {
            if (!object || object->IsPendingDestroy())
                continue;
            if (!includeInactive && !object->ActiveInHierarchy())
                continue;
            if (Ref<T> found = object->GetComponent<T>())
                return found;
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        for (const auto& object : _objects) {
            if (!object || object->IsPendingDestroy())
                continue;
            if (!includeInactive && !object->ActiveInHierarchy())
                continue;
            for (Ref<T>& component : object->GetComponents<T>())
                found.push_back(component);
        }
        return found;
    }
    SceneObject* FindObjectByName(std::string_view name) const;

    template <class T>
    T& Extension() {
        auto& slot = _extensions[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindExtension() const {
        const auto it = _extensions.find(std::type_index(typeid(T)));
        return it == _extensions.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    friend class detail::Destruction;
    friend class SceneManager;
    friend class SceneObject;
    friend class Node;

    void Adopt(std::unique_ptr<SceneObject> object);
    // Moves `root` and everything below it into this scene (a child lives in its parent's scene).
    void AdoptSubtree(SceneObject& root);
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void Compact();
    void DestroyAllObjects();

    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<SceneObject>> _objects;  // holes (null) until compacted
    size_t _holes = 0;
    std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> _extensions;
};

}  // namespace eng

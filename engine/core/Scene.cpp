#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/detail/Destruction.h"

namespace eng {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    // Objects go before the extensions, since their components may still talk to them; their
    // memory after, since an extension may still list one that never got its callbacks.
    DestroyAllObjects();
    _extensions.clear();
    detail::Destruction::FreeBuriedWhenIdle();
}

SceneObject& Scene::CreateObject(std::string name, Node* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    // Taken before the move leaves `object` null; the object itself stays where it is on the heap.
    SceneObject& created = *object;
    Adopt(std::move(object));
    if (parent)
        created.GetNode().SetParent(parent, false);
    return created;
}

std::vector<SceneObject*> Scene::Objects() const {
    std::vector<SceneObject*> objects;
    objects.reserve(_objects.size() - _holes);
    for (const auto& object : _objects) {
        if (object)
            objects.push_back(object.get());
    }
    return objects;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : _objects) {
        if (object && !object->GetNode().Parent())
            roots.push_back(object.get());
    }
    return roots;
}

size_t Scene::ObjectCount() const {
    return _objects.size() - _holes;
}

SceneObject* Scene::FindObjectByName(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object && !object->IsPendingDestroy() && object->Name() == name)
            return object.get();
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->_scene = this;
    object->_sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    ENG_ASSERT(object._sceneIndex < _objects.size() && _objects[object._sceneIndex].get() == &object,
               "an object is held by its scene at its own index");
    std::unique_ptr<SceneObject> released = std::move(_objects[object._sceneIndex]);
    // Erasing the slot here would shift later objects away from their _sceneIndex. With A, B, C at
    // 0, 1, 2, releasing B leaves C at 2 until Compact moves it to 1.
    ++_holes;
    return released;
}

void Scene::Compact() {
    if (_holes == 0)
        return;
    std::erase_if(_objects, [](const auto& object) { return !object; });
    for (size_t i = 0; i < _objects.size(); ++i)
        _objects[i]->_sceneIndex = i;
    _holes = 0;
}

void Scene::AdoptSubtree(SceneObject& root) {
    // The list grows while it is walked, so the loop goes by index: push_back may reallocate and
    // invalidate iterators.
    std::vector<SceneObject*> subtree{&root};
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Node* child : subtree[i]->GetNode().Children())
            subtree.push_back(&child->Owner());
    }
    // Members already in this scene keep their place; the others join at the end, parents before
    // their children.
    for (SceneObject* member : subtree) {
        if (&member->GetScene() != this)
            Adopt(member->GetScene().Release(*member));
    }
}

void Scene::DestroyAllObjects() {
    Scene* const self = this;
    detail::Destruction::DestroyEveryObject(std::span<Scene* const>(&self, 1));
    Compact();
}

}  // namespace eng

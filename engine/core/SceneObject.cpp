#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/ComponentLifecycle.h"

namespace eng {

SceneObject& SceneObject::Create(std::string name) {
    return SceneManager::ActiveScene().CreateObject(std::move(name));
}

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _node(*this) {
    SetName(std::move(name));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw IndexOutOfRangeError("A layer must be in 0-31, not " + std::to_string(layer));
    if (layer != _layer)
        _node.NoteChanged();  // physics files the object anew
    _layer = layer;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Node* node = &_node; node; node = node->Parent()) {
        if (!node->Owner()._activeSelf)
            return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    // Must be read before the flag changes. Under an inactive parent the answer is false both
    // times, so nothing is refreshed.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    OnHierarchyActivityMayHaveChanged(wasActive);
}

bool SceneObject::IsGone(const Component& component) {
    return component._state == Component::LifeState::Destroyed;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added._owner = this;
    _components.push_back(std::move(component));
    detail::ComponentLifecycle::Register(added);
}

void SceneObject::OnHierarchyActivityMayHaveChanged(bool wasActive) {
    if (ActiveInHierarchy() != wasActive)
        detail::ComponentLifecycle::RefreshSubtree(*this);
}

}  // namespace eng

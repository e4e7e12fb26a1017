#include "engine/core/detail/Destruction.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/detail/ComponentLifecycle.h"
#include "engine/core/detail/ComponentRegistry.h"
#include "engine/core/detail/EngineState.h"

namespace eng::detail {
namespace {

// Objects made by destruction callbacks during an unload go in further rounds; a scene whose
// callbacks keep making objects is cut off after this many.
constexpr int MAX_UNLOAD_ROUNDS = 16;

Destruction::State& Stored() {
    return TheEngineState().destruction;
}

void CollectSubtree(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(root);
    for (Node* child : root.GetNode().Children())
        CollectSubtree(child->Owner(), out);
}

}  // namespace

void Destruction::DestroyObjectNow(SceneObject& object) {
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    DestroyObjectsNow(std::move(subtree));
    FreeBuriedWhenIdle();
}

void Destruction::DestroyEveryObject(std::span<Scene* const> scenes) {
    const auto remaining = [&scenes] {
        std::vector<Ref<SceneObject>> objects;
        for (Scene* scene : scenes) {
            for (const auto& object : scene->_objects) {
                if (object && !object->_dying)
                    objects.emplace_back(*object);
            }
        }
        return objects;
    };
    for (int round = 0; round < MAX_UNLOAD_ROUNDS; ++round) {
        std::vector<Ref<SceneObject>> objects = remaining();
        if (objects.empty())
            return;
        DestroyObjectsNow(std::move(objects));
    }
    std::vector<Ref<SceneObject>> objects = remaining();
    if (objects.empty())
        return;
    Log::Error("Destruction callbacks kept making objects while a scene unloaded; " +
               std::to_string(objects.size()) + " objects go without their callbacks");
    for (Ref<SceneObject>& object : objects)
        Bury(*object);
}

void Destruction::DestroyObjectsNow(std::vector<Ref<SceneObject>> members) {
    // An object already in another destroy's walk is left to that walk, which is still using it.
    std::erase_if(members, [](const Ref<SceneObject>& member) { return !member || member->_dying; });
    std::vector<Ref<Component>> components;
    for (Ref<SceneObject>& member : members) {
        member->_dying = true;
        member->_pendingDestroy = true;
        for (const auto& component : member->_components)
            components.emplace_back(component.get());
    }
    // Disabling, then destruction callbacks, each over every member, with all of them still in place.
    for (Ref<Component>& ref : components) {
        if (Component* component = ref.Get())
            ComponentLifecycle::DisableForDestroy(*component);
    }
    for (Ref<Component>& ref : components) {
        if (Component* component = ref.Get())
            ComponentLifecycle::DestroyWithObject(*component);
    }
    // Children first, so that every parent is still linked when its child leaves it.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (SceneObject* member = it->Get())
            Bury(*member);
    }
}

void Destruction::DestroyComponentNow(Component& component) {
    const Ref<Component> self(component);
    if (!ComponentLifecycle::DestroyOwn(component))
        return;
    if (self)
        Bury(component);
    FreeBuriedWhenIdle();
}

void Destruction::Bury(SceneObject& object) {
    for (const auto& component : object._components)
        ComponentLifecycle::MarkBuried(*component);
    Node& node = object.GetNode();
    for (Node* child : node.Children())
        child->_parent = nullptr;  // made by a callback, or left to an outer walk: becomes a root
    node._children.clear();
    if (node.Parent())
        node.Parent()->RemoveChild(node);
    node._parent = nullptr;
    object.Expire();
    Stored().buried.push_back(object.GetScene().Release(object));
}

void Destruction::Bury(Component& component) {
    ComponentRegistry::Remove(component);
    component.Expire();
    auto& list = component._owner->_components;
    const auto it =
        std::find_if(list.begin(), list.end(), [&component](const auto& c) { return c.get() == &component; });
    ENG_ASSERT(it != list.end(), "a component is listed by its object");
    Stored().buried.push_back(std::move(*it));
    list.erase(it);
}

void Destruction::FreeBuriedWhenIdle() {
    if (TheEngineState().callDepth == 0)
        Stored().buried.clear();
}

void Destruction::QueueDestroy(Object& object) {
    Stored().destroyQueue.emplace_back(&object);
}

void Destruction::ProcessDestroys() {
    // Destruction callbacks may destroy more; those go in the same frame.
    while (!Stored().destroyQueue.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(Stored().destroyQueue);
        for (Ref<Object>& ref : queue) {
            if (Object* object = ref.Get())
                Object::DestroyImmediate(*object);
        }
    }
    ComponentRegistry::Compact();
    for (Scene* scene : SceneManager::LoadedScenes())
        scene->Compact();
    FreeBuriedWhenIdle();
}

}  // namespace eng::detail

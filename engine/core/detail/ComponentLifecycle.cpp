#include "engine/core/detail/ComponentLifecycle.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/detail/ComponentRegistry.h"
#include "engine/core/detail/EngineState.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace eng::detail {
namespace {

ComponentLifecycle::State& Stored() {
    return TheEngineState().lifecycle;
}

// The walk's own copy of `list`, which starts again empty on `spare`'s storage: callbacks of the
// walk may add to `list` (and a nested walk takes the spare, or starts without one).
std::vector<Ref<Component>> TakeSwapped(std::vector<Ref<Component>>& list,
                                        std::vector<Ref<Component>>& spare) {
    std::vector<Ref<Component>> walk = std::move(spare);
    spare.clear();
    walk.swap(list);
    return walk;
}

void GiveBack(std::vector<Ref<Component>>&& walk, std::vector<Ref<Component>>& spare) {
    walk.clear();
    if (walk.capacity() > spare.capacity())
        spare = std::move(walk);
}

}  // namespace

void ComponentLifecycle::Register(Component& component) {
    ENG_ASSERT(component._state == Component::LifeState::Waiting &&
                   component._start == Component::StartState::Waiting,
               "a component is registered once, before its life begins");
    ComponentRegistry::Add(component);
    if (IsBuilding()) {
        Stored().held.emplace_back(&component);
    } else {
        Refresh(component);
    }
}

void ComponentLifecycle::Refresh(Component& component) {
    // An object being destroyed is switched off by its destroy's own walk, and nothing wakes it.
    if (IsBeingDestroyed(component) || component._owner->_dying)
        return;
    if (component._state == Component::LifeState::Waiting) {
        // Creation waits for the build to end, so that the whole scene is wired first.
        if (IsBuilding())
            return;
        // Every component of an active object is created, enabled or not.
        if (!component._owner->ActiveInHierarchy())
            return;
        component._state = Component::LifeState::Created;
        Engine::Guard(component, "OnCreate", [&component] { component.OnCreate(); });
        // OnCreate may have disabled, deactivated or destroyed its own object.
        if (component._state != Component::LifeState::Created || component._owner->_dying)
            return;
    }
    const bool shouldRun = component._enabled && component._owner->ActiveInHierarchy();
    if (shouldRun && component._state != Component::LifeState::Running) {
        component._state = Component::LifeState::Running;
        ComponentRegistry::SetRunning(component, true);
        Engine::Guard(component, "OnEnable", [&component] { component.OnEnable(); });
        if (component._start == Component::StartState::Waiting) {
            component._start = Component::StartState::Queued;
            Stored().startQueue.emplace_back(&component);
        }
    } else if (!shouldRun && component._state == Component::LifeState::Running) {
        component._state = Component::LifeState::Created;
        ComponentRegistry::SetRunning(component, false);
        Engine::Guard(component, "OnDisable", [&component] { component.OnDisable(); });
        if (!component._owner->ActiveInHierarchy())
            RoutineScheduler::StopOwnedBy(component);
    }
}

void ComponentLifecycle::RefreshSubtree(SceneObject& object) {
    // Callbacks may destroy or re-parent anything below, so the walk holds Refs on a shared
    // stack (no allocation once it has grown) and looks at each again before its turn.
    std::vector<Ref<Object>>& walk = Stored().refreshWalk;
    const size_t base = walk.size();
    for (const auto& component : object._components)
        walk.emplace_back(component.get());
    const size_t childrenBase = walk.size();
    for (Node* child : object.GetNode().Children())
        walk.emplace_back(&child->Owner());
    const size_t end = walk.size();
    const Ref<SceneObject> self(object);
    for (size_t i = base; i < end && self; ++i) {
        Object* member = walk[i].Get();
        if (!member)
            continue;
        if (i < childrenBase) {
            Refresh(static_cast<Component&>(*member));
        } else if (auto& child = static_cast<SceneObject&>(*member);
                   child.GetNode().Parent() == &object.GetNode()) {
            RefreshSubtree(child);
        }
    }
    walk.resize(base);
}

void ComponentLifecycle::BeginBuild() {
    ++Stored().buildDepth;
}

void ComponentLifecycle::EndBuild() {
    if (Stored().buildDepth == 0 || --Stored().buildDepth > 0)
        return;
    std::vector<Ref<Component>> held = TakeSwapped(Stored().held, Stored().heldSpare);
    for (Ref<Component>& ref : held) {
        if (Component* component = ref.Get())
            Refresh(*component);
    }
    GiveBack(std::move(held), Stored().heldSpare);
}

bool ComponentLifecycle::IsBuilding() {
    return Stored().buildDepth > 0;
}

void ComponentLifecycle::RunStarts() {
    std::vector<Ref<Component>> queue = TakeSwapped(Stored().startQueue, Stored().startSpare);
    for (Ref<Component>& ref : queue) {
        Component* component = ref.Get();
        if (!component || component->_start != Component::StartState::Queued)
            continue;
        if (!IsRunning(*component)) {
            component->_start = Component::StartState::Waiting;
            continue;
        }
        component->_start = Component::StartState::Started;
        Engine::Guard(*component, "OnStart", [component] { component->OnStart(); });
    }
    GiveBack(std::move(queue), Stored().startSpare);
}

void ComponentLifecycle::RunPhase(unsigned hook, void (*call)(Component&), std::string_view what) {
    const std::vector<Component*>& list = ComponentRegistry::Hooked(hook);
    const size_t count = list.size();
    for (size_t i = ComponentRegistry::NextRunning(hook, 0, count); i < count;
         i = ComponentRegistry::NextRunning(hook, i + 1, count)) {
        Component* component = list[i];
        if (!IsLive(*component))
            continue;
        Engine::Guard(*component, what, [call, component] { call(*component); });
        // The call may have destroyed the component, which then left the list itself.
        if (list[i] == component)
            ComponentRegistry::DropIfUnused(hook, i);
    }
}

void ComponentLifecycle::DisableForDestroy(Component& component) {
    if (component._state != Component::LifeState::Running)
        return;
    component._state = Component::LifeState::Created;
    Engine::Guard(component, "OnDisable", [&component] { component.OnDisable(); });
}

void ComponentLifecycle::DestroyWithObject(Component& component) {
    if (IsBeingDestroyed(component))
        return;
    RoutineScheduler::StopOwnedBy(component);
    const bool created = component._state != Component::LifeState::Waiting;
    component._state = Component::LifeState::Destroyed;
    if (created)
        Engine::Guard(component, "OnDestroy", [&component] { component.OnDestroy(); });
}

bool ComponentLifecycle::DestroyOwn(Component& component) {
    if (IsBeingDestroyed(component))
        return false;  // on its way already: the walk that began it finishes it
    const bool created = component._state != Component::LifeState::Waiting;
    const bool running = component._state == Component::LifeState::Running;
    component._state = Component::LifeState::Dying;
    if (running)
        Engine::Guard(component, "OnDisable", [&component] { component.OnDisable(); });
    // A callback may have destroyed the whole object meanwhile; this one still gets its
    // destruction callback, from memory that stays valid until the outermost call returns.
    RoutineScheduler::StopOwnedBy(component);
    component._state = Component::LifeState::Destroyed;
    if (created)
        Engine::Guard(component, "OnDestroy", [&component] { component.OnDestroy(); });
    return true;
}

void ComponentLifecycle::MarkBuried(Component& component) {
    RoutineScheduler::StopOwnedBy(component);
    ComponentRegistry::Remove(component);
    component._state = Component::LifeState::Destroyed;
    component.Expire();
}

}  // namespace eng::detail

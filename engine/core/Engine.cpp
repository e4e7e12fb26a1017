#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StandardSystems.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace eng {
namespace {

// Scheduled waits compare clocks that are sums of frame times; the epsilon keeps a 0.1 s wait
// at 60 frames per second from slipping a frame through rounding.
constexpr double TIME_EPSILON = 1e-6;

struct RoutineSlot {
    uint64_t id = 0;
    Ref<Component> owner;
    std::coroutine_handle<Routine::promise_type> handle;
    double resumeAt = 0;
    int64_t suspendedFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
};

struct EngineState {
    std::vector<Component*> components;  // creation order; null where destroyed until compacted
    size_t componentHoles = 0;
    // Per frame hook, the components that may override it, in creation order; null where
    // destroyed or found not to override it, until compacted.
    std::vector<Component*> hooked[Component::FRAME_HOOK_COUNT];
    size_t hookHoles[Component::FRAME_HOOK_COUNT] = {};
    std::vector<std::unique_ptr<EngineSystem>> systems;         // hook order
    std::vector<std::unique_ptr<EngineSystem>> joiningSystems;  // added during a walk
    int systemWalks = 0;
    int buildDepth = 0;
    std::vector<Ref<Component>> held;  // creation held back by a build
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<std::unique_ptr<RoutineSlot>> routines;
    uint64_t nextRoutineId = 0;
    double fixedAccumulator = 0;
    double fixedTime = 0;
};

EngineState s_engine;

void KillSlot(RoutineSlot& slot) {
    if (slot.dead)
        return;
    if (slot.running) {
        // A routine stopping itself: its frame is still executing, so it is freed on return.
        slot.stopRequested = true;
        return;
    }
    slot.dead = true;
    if (slot.handle)
        slot.handle.destroy();
    slot.handle = {};
}

// Runs one step of a routine and records what it now waits for.
void ResumeSlot(RoutineSlot& slot) {
    slot.running = true;
    slot.handle.resume();
    slot.running = false;
    Routine::promise_type& promise = slot.handle.promise();
    if (promise.error) {
        const std::exception_ptr error = std::exchange(promise.error, nullptr);
        Component* owner = slot.owner.Get();
        const std::string where = owner ? Engine::DescribeCall(*owner, "routine") : std::string("routine");
        try {
            std::rethrow_exception(error);
        } catch (...) {
            Engine::ReportCurrentException(where);
        }
    }
    if (slot.stopRequested || slot.handle.done()) {
        slot.stopRequested = false;
        KillSlot(slot);
        return;
    }
    slot.suspendedFrame = Time::FrameCount();
    switch (promise.waitKind) {
        case Routine::WaitKind::ScaledSeconds:
            slot.resumeAt = Time::SecondsPrecise() + promise.waitSeconds;
            break;
        case Routine::WaitKind::UnscaledSeconds:
            slot.resumeAt = Time::UnscaledSecondsPrecise() + promise.waitSeconds;
            break;
        default:
            break;
    }
}

bool IsDue(const RoutineSlot& slot) {
    if (slot.suspendedFrame >= Time::FrameCount())
        return false;
    const Routine::promise_type& promise = slot.handle.promise();
    switch (promise.waitKind) {
        case Routine::WaitKind::ScaledSeconds:
            return Time::SecondsPrecise() + TIME_EPSILON >= slot.resumeAt;
        case Routine::WaitKind::UnscaledSeconds:
            return Time::UnscaledSecondsPrecise() + TIME_EPSILON >= slot.resumeAt;
        case Routine::WaitKind::Until:
            return !promise.until || promise.until();
        default:
            return true;
    }
}

void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Node* child : root.GetNode().Children())
        CollectSubtree(child->Owner(), out);
}

}  // namespace

void Engine::Reset() {
    SceneManager::Reset();
    for (auto& slot : s_engine.routines) {
        slot->running = false;
        KillSlot(*slot);
    }
    s_engine = EngineState{};
    Time::Reset();
    Random::InitState(Random::DEFAULT_SEED);
    Resources::UnloadAll();
    AddStandardSystems();
}

void Engine::Step(double unscaledDeltaSeconds) {
    Time::BeginFrame(unscaledDeltaSeconds);
    ForEachSystem([](EngineSystem& system) { system.OnFrameBegin(); });
    RunFixedSteps();
    ForEachSystem([](EngineSystem& system) { system.OnPointerPhase(); });
    RunStarts();
    RunPhase(Component::UPDATE_HOOK, [](Component& c) { c.OnUpdate(); }, "OnUpdate");
    RunRoutines();
    ForEachSystem([](EngineSystem& system) { system.OnAfterRoutines(); });
    RunPhase(Component::LATE_UPDATE_HOOK, [](Component& c) { c.OnLateUpdate(); }, "OnLateUpdate");
    ForEachSystem([](EngineSystem& system) { system.OnAfterLateUpdate(); });
    ProcessDestroys();
    ForEachSystem([](EngineSystem& system) { system.OnFrameEnd(); });
    SceneManager::ProcessPendingLoad();
}

void Engine::RunFrames(int frames, double unscaledDeltaSeconds) {
    for (int i = 0; i < frames; ++i)
        Step(unscaledDeltaSeconds);
}

void Engine::RunSeconds(double seconds, double unscaledDeltaSeconds) {
    const double end = Time::UnscaledSecondsPrecise() + seconds - TIME_EPSILON;
    while (Time::UnscaledSecondsPrecise() < end)
        Step(unscaledDeltaSeconds);
}

void Engine::RunFixedSteps() {
    s_engine.fixedAccumulator += Time::DeltaTime();
    while (s_engine.fixedAccumulator + TIME_EPSILON >= Time::FIXED_DELTA_SECONDS) {
        s_engine.fixedAccumulator -= Time::FIXED_DELTA_SECONDS;
        s_engine.fixedTime += Time::FIXED_DELTA_SECONDS;
        Time::SetFixedStep(true, s_engine.fixedTime);
        RunPhase(Component::FIXED_UPDATE_HOOK, [](Component& c) { c.OnFixedUpdate(); }, "OnFixedUpdate");
        ForEachSystem([](EngineSystem& system) { system.OnFixedStep(); });
        Time::SetFixedStep(false, s_engine.fixedTime);
    }
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> queue;
    queue.swap(s_engine.startQueue);
    for (Ref<Component>& ref : queue) {
        Component* component = ref.Get();
        if (!component)
            continue;
        component->_queuedForStart = false;
        if (!component->_running || component->_started)
            continue;
        component->_started = true;
        Guard(*component, "OnStart", [component] { component->OnStart(); });
    }
}

void Engine::RunPhase(unsigned hook, void (*call)(Component&), std::string_view what) {
    std::vector<Component*>& list = s_engine.hooked[hook];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->_running || !component->_started)
            continue;
        Guard(*component, what, [call, component] { call(*component); });
        // The call may have destroyed the component, which then left the list itself.
        if (list[i] == component && (component->_unusedHooks & (1u << hook)) != 0) {
            list[i] = nullptr;
            ++s_engine.hookHoles[hook];
        }
    }
}

void Engine::SendApplicationPause(bool paused) {
    ForEachComponent([paused](Component& c) {
        if (c._running)
            Guard(c, "OnApplicationPause", [&c, paused] { c.OnApplicationPause(paused); });
    });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachComponent([focused](Component& c) {
        if (c._running)
            Guard(c, "OnApplicationFocus", [&c, focused] { c.OnApplicationFocus(focused); });
    });
}

void Engine::SendApplicationQuit() {
    ForEachComponent([](Component& c) {
        if (c._running)
            Guard(c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); });
    });
}

void Engine::SendTriggerEnter(Component& component, Collider& other) {
    if (component._running)
        Guard(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
}

void Engine::SendCollisionEnter(Component& component, const Collision& collision) {
    if (component._running)
        Guard(component, "OnCollisionEnter", [&] { component.OnCollisionEnter(collision); });
}

void Engine::SendPointerDown(Component& component) {
    if (component._running)
        Guard(component, "OnPointerDown", [&] { component.OnPointerDown(); });
}

void Engine::ForEachComponent(const std::function<void(Component&)>& visit) {
    const size_t count = s_engine.components.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = s_engine.components[i])
            visit(*component);
    }
}

void Engine::BeginBuild() {
    ++s_engine.buildDepth;
}

void Engine::EndBuild() {
    if (s_engine.buildDepth == 0 || --s_engine.buildDepth > 0)
        return;
    std::vector<Ref<Component>> held;
    held.swap(s_engine.held);
    for (Ref<Component>& ref : held) {
        if (Component* component = ref.Get())
            RefreshComponent(*component);
    }
}

bool Engine::IsBuilding() {
    return s_engine.buildDepth > 0;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    if (s_engine.systemWalks > 0) {
        s_engine.joiningSystems.push_back(std::move(system));
        return;
    }
    s_engine.systems.push_back(std::move(system));
    std::stable_sort(s_engine.systems.begin(), s_engine.systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& hook) {
    ++s_engine.systemWalks;
    for (size_t i = 0; i < s_engine.systems.size(); ++i)
        hook(*s_engine.systems[i]);
    if (--s_engine.systemWalks > 0)
        return;
    std::vector<std::unique_ptr<EngineSystem>> joining;
    joining.swap(s_engine.joiningSystems);
    for (auto& system : joining)
        AddSystem(std::move(system));
}

void Engine::VisitAllSystems(const std::function<void(EngineSystem&)>& visit) {
    for (const auto& system : s_engine.systems)
        visit(*system);
    for (const auto& system : s_engine.joiningSystems)
        visit(*system);
}

const std::vector<std::unique_ptr<EngineSystem>>& Engine::Systems() {
    return s_engine.systems;
}

void Engine::ReportCurrentException(const std::string& where) {
    std::string kind;
    std::string message;
    try {
        throw;
    } catch (const EngineError& error) {
        kind = error.Kind();
        message = error.what();
    } catch (const std::out_of_range& error) {
        // Checked containers (at) stand for the runtime's index check.
        kind = "IndexOutOfRangeError";
        message = error.what();
    } catch (const std::exception& error) {
        kind = SimpleTypeName(typeid(error));
        message = error.what();
    } catch (...) {
        kind = "UnknownError";
        message = "an exception that is not a std::exception";
    }
    Log::Error(kind + ": " + message + " (in " + where + ")");
}

std::string Engine::DescribeCall(const Component& component, std::string_view what) {
    return component.Name() + "/" + component.TypeName() + "." + std::string(what);
}

void Engine::Register(Component& component) {
    component._registryIndex = s_engine.components.size();
    s_engine.components.push_back(&component);
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        component._hookIndex[hook] = s_engine.hooked[hook].size();
        s_engine.hooked[hook].push_back(&component);
    }
    if (IsBuilding()) {
        s_engine.held.emplace_back(&component);
    } else {
        RefreshComponent(component);
    }
}

void Engine::Unregister(Component& component) {
    if (component._registryIndex < s_engine.components.size() &&
        s_engine.components[component._registryIndex] == &component) {
        s_engine.components[component._registryIndex] = nullptr;
        ++s_engine.componentHoles;
    }
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        std::vector<Component*>& list = s_engine.hooked[hook];
        if (component._hookIndex[hook] < list.size() && list[component._hookIndex[hook]] == &component) {
            list[component._hookIndex[hook]] = nullptr;
            ++s_engine.hookHoles[hook];
        }
    }
}

void Engine::RefreshComponent(Component& component) {
    if (component._destroyed)
        return;
    // Creation waits for the build to end, so that the whole scene is wired first.
    if (!component._created && IsBuilding())
        return;
    const bool shouldRun = component._enabled && component._owner->ActiveInHierarchy();
    if (shouldRun && !component._running) {
        if (!component._created) {
            component._created = true;
            Guard(component, "OnCreate", [&component] { component.OnCreate(); });
            // OnCreate may have disabled, deactivated or destroyed its own object.
            if (component._destroyed || component._running || !component._enabled ||
                !component._owner->ActiveInHierarchy()) {
                return;
            }
        }
        component._running = true;
        Guard(component, "OnEnable", [&component] { component.OnEnable(); });
        if (!component._started && !component._queuedForStart) {
            component._queuedForStart = true;
            s_engine.startQueue.emplace_back(&component);
        }
    } else if (!shouldRun && component._running) {
        component._running = false;
        Guard(component, "OnDisable", [&component] { component.OnDisable(); });
        if (!component._owner->ActiveInHierarchy())
            StopRoutinesOf(component);
    }
}

void Engine::RefreshSubtree(SceneObject& object) {
    const Ref<SceneObject> self(object);
    for (size_t i = 0; i < object._components.size(); ++i) {
        RefreshComponent(*object._components[i]);
        if (!self)
            return;
    }
    const std::vector<Node*> children = object.GetNode().Children();
    for (Node* child : children) {
        if (child->Parent() == &object.GetNode())
            RefreshSubtree(child->Owner());
    }
}

void Engine::DestroyObjectNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<SceneObject>> refs(subtree.begin(), subtree.end());
    for (SceneObject* member : subtree)
        member->_pendingDestroy = true;
    // Disabling, then destruction callbacks, each over the whole subtree, with it still intact.
    for (Ref<SceneObject>& member : refs) {
        if (!member)
            continue;
        for (size_t i = 0; i < member->_components.size(); ++i) {
            Component& component = *member->_components[i];
            if (!component._running)
                continue;
            component._running = false;
            Guard(component, "OnDisable", [&component] { component.OnDisable(); });
        }
    }
    for (Ref<SceneObject>& member : refs) {
        if (!member)
            continue;
        for (size_t i = 0; i < member->_components.size(); ++i) {
            Component& component = *member->_components[i];
            StopRoutinesOf(component);
            if (component._destroyed)
                continue;
            component._destroyed = true;
            if (component._created)
                Guard(component, "OnDestroy", [&component] { component.OnDestroy(); });
        }
    }
    // Children first, so that every parent is still there when its child leaves it.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        SceneObject* member = it->Get();
        if (!member)
            continue;
        for (const auto& component : member->_components)
            Unregister(*component);
        Node& node = member->GetNode();
        for (Node* child : node.Children())
            child->_parent = nullptr;  // made by a callback: becomes a root
        node._children.clear();
        if (node.Parent())
            node.Parent()->RemoveChild(node);
        node._parent = nullptr;
        member->GetScene().Release(*member);  // frees the object
    }
}

void Engine::DestroyComponentNow(Component& component) {
    if (component._destroyed)
        return;
    if (component._running) {
        component._running = false;
        Guard(component, "OnDisable", [&component] { component.OnDisable(); });
    }
    StopRoutinesOf(component);
    component._destroyed = true;
    if (component._created)
        Guard(component, "OnDestroy", [&component] { component.OnDestroy(); });
    Unregister(component);
    auto& list = component._owner->_components;
    list.erase(std::find_if(list.begin(), list.end(),
                            [&component](const auto& c) { return c.get() == &component; }));
}

void Engine::QueueDestroy(Object& object) {
    s_engine.destroyQueue.emplace_back(&object);
}

void Engine::ProcessDestroys() {
    // Destruction callbacks may destroy more; those go in the same frame.
    while (!s_engine.destroyQueue.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(s_engine.destroyQueue);
        for (Ref<Object>& ref : queue) {
            if (Object* object = ref.Get())
                Object::DestroyImmediate(*object);
        }
    }
    if (s_engine.componentHoles > 0) {
        std::erase(s_engine.components, nullptr);
        for (size_t i = 0; i < s_engine.components.size(); ++i)
            s_engine.components[i]->_registryIndex = i;
        s_engine.componentHoles = 0;
    }
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        if (s_engine.hookHoles[hook] == 0)
            continue;
        std::vector<Component*>& list = s_engine.hooked[hook];
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->_hookIndex[hook] = i;
        s_engine.hookHoles[hook] = 0;
    }
    for (Scene* scene : SceneManager::LoadedScenes())
        scene->Compact();
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (!owner._owner->ActiveInHierarchy() || owner._destroyed) {
        Log::Error("Routine couldn't be started because the scene object '" + owner.Name() + "' is inactive");
        return {};
    }
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = ++s_engine.nextRoutineId;
    slot->owner = Ref<Component>(owner);
    slot->handle = routine.Release();
    RoutineSlot& started = *slot;
    s_engine.routines.push_back(std::move(slot));
    ResumeSlot(started);
    return RoutineHandle{started.id};
}

void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& slot : s_engine.routines) {
        if (slot->id == handle.id)
            KillSlot(*slot);
    }
}

void Engine::StopRoutinesOf(const Component& owner) {
    for (auto& slot : s_engine.routines) {
        if (slot->owner.Raw() == &owner)
            KillSlot(*slot);
    }
}

void Engine::RunRoutines() {
    const size_t count = s_engine.routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = *s_engine.routines[i];
        if (slot.dead)
            continue;
        if (!slot.owner) {
            KillSlot(slot);
            continue;
        }
        if (IsDue(slot))
            ResumeSlot(slot);
    }
    std::erase_if(s_engine.routines, [](const auto& slot) { return slot->dead; });
}

}  // namespace eng

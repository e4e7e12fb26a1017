#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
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
    coro::coroutine_handle<Routine::promise_type> handle;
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
    std::vector<std::unique_ptr<Object>> buried;  // destroyed, freed once no game call is under way
    std::vector<Ref<Object>> refreshWalk;         // the subtree refresh's snapshots, as a stack
    int callDepth = 0;
    int frameDepth = 0;  // a callback may run a frame of its own
    std::vector<std::unique_ptr<RoutineSlot>> routines;
    std::vector<std::unique_ptr<RoutineSlot>> spareRoutines;  // ended, waiting for the next start
    uint64_t nextRoutineId = 0;
    double fixedAccumulator = 0;
    double fixedTime = 0;
};

EngineState& State() {
    return EngineContext::Run<EngineState>();
}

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
    ++State().callDepth;  // game code, like a guarded call
    slot.handle.resume();
    --State().callDepth;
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

// Marks a frame being run, up to its scene load.
struct FrameScope {
    FrameScope() { ++State().frameDepth; }
    ~FrameScope() { --State().frameDepth; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};

void CollectSubtree(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(root);
    for (Node* child : root.GetNode().Children())
        CollectSubtree(child->Owner(), out);
}

// Objects made by destruction callbacks during an unload go in further rounds; a scene whose
// callbacks keep making objects is cut off after this many.
constexpr int MAX_UNLOAD_ROUNDS = 16;

}  // namespace

void Engine::Reset() {
    EndRun();
    EngineContext::DropRun();
    AddStandardSystems();
}

void Engine::ResetEverything() {
    EndRun();
    EngineContext::DropRun();
    EngineContext::DropHost();
    AddStandardSystems();
}

void Engine::EndRun() {
    // While every piece of the run is still in place: the objects' callbacks, then their routines.
    SceneManager::UnloadAll();
    for (auto& slot : State().routines) {
        slot->running = false;
        KillSlot(*slot);
    }
}

void Engine::Step(double unscaledDeltaSeconds) {
    {
        const FrameScope frame;
        Time::BeginFrame(unscaledDeltaSeconds);
        ForEachSystem([](EngineSystem& system) { system.OnFrameBegin(); });
        RunFixedSteps();
        RunStarts();
        ForEachSystem([](EngineSystem& system) { system.OnPointerPhase(); });
        RunStarts();
        RunPhase(Component::UPDATE_HOOK, [](Component& c) { c.OnUpdate(); }, "OnUpdate");
        RunRoutines();
        ForEachSystem([](EngineSystem& system) { system.OnAfterRoutines(); });
        RunPhase(Component::LATE_UPDATE_HOOK, [](Component& c) { c.OnLateUpdate(); }, "OnLateUpdate");
        ForEachSystem([](EngineSystem& system) { system.OnAfterLateUpdate(); });
        ProcessDestroys();
        ForEachSystem([](EngineSystem& system) { system.OnFrameEnd(); });
    }
    // A frame run from inside a callback leaves its load to the frame around it.
    if (!IsInFrame())
        SceneManager::ProcessPendingLoad();
    FreeBuriedWhenIdle();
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
    State().fixedAccumulator += Time::DeltaTime();
    while (State().fixedAccumulator + TIME_EPSILON >= Time::FIXED_DELTA_SECONDS) {
        State().fixedAccumulator -= Time::FIXED_DELTA_SECONDS;
        State().fixedTime += Time::FIXED_DELTA_SECONDS;
        RunStarts();
        Time::SetFixedStep(true, State().fixedTime);
        RunPhase(Component::FIXED_UPDATE_HOOK, [](Component& c) { c.OnFixedUpdate(); }, "OnFixedUpdate");
        ForEachSystem([](EngineSystem& system) { system.OnFixedStep(); });
        Time::SetFixedStep(false, State().fixedTime);
    }
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> queue;
    queue.swap(State().startQueue);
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
    std::vector<Component*>& list = State().hooked[hook];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->_running || !component->_started)
            continue;
        Guard(*component, what, [call, component] { call(*component); });
        // The call may have destroyed the component, which then left the list itself.
        if (list[i] == component && (component->_unusedHooks & (1u << hook)) != 0) {
            list[i] = nullptr;
            ++State().hookHoles[hook];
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
    if (component._running && component._started)
        Guard(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
}

void Engine::SendCollisionEnter(Component& component, const Collision& collision) {
    if (component._running && component._started)
        Guard(component, "OnCollisionEnter", [&] { component.OnCollisionEnter(collision); });
}

void Engine::SendPointerDown(Component& component) {
    if (component._running && component._started)
        Guard(component, "OnPointerDown", [&] { component.OnPointerDown(); });
}

void Engine::ForEachComponent(const std::function<void(Component&)>& visit) {
    const size_t count = State().components.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* component = State().components[i])
            visit(*component);
    }
}

void Engine::BeginBuild() {
    ++State().buildDepth;
}

void Engine::EndBuild() {
    if (State().buildDepth == 0 || --State().buildDepth > 0)
        return;
    std::vector<Ref<Component>> held;
    held.swap(State().held);
    for (Ref<Component>& ref : held) {
        if (Component* component = ref.Get())
            RefreshComponent(*component);
    }
}

bool Engine::IsBuilding() {
    return State().buildDepth > 0;
}

bool Engine::IsInFrame() {
    return State().frameDepth > 0 || State().callDepth > 0;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    EngineState& engine = State();
    if (engine.systemWalks > 0) {
        engine.joiningSystems.push_back(std::move(system));
        return;
    }
    engine.systems.push_back(std::move(system));
    std::stable_sort(engine.systems.begin(), engine.systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& hook) {
    ++State().systemWalks;
    for (size_t i = 0; i < State().systems.size(); ++i)
        hook(*State().systems[i]);
    if (--State().systemWalks > 0)
        return;
    std::vector<std::unique_ptr<EngineSystem>> joining;
    joining.swap(State().joiningSystems);
    for (auto& system : joining)
        AddSystem(std::move(system));
}

void Engine::VisitAllSystems(const std::function<void(EngineSystem&)>& visit) {
    for (const auto& system : State().systems)
        visit(*system);
    for (const auto& system : State().joiningSystems)
        visit(*system);
}

const std::vector<std::unique_ptr<EngineSystem>>& Engine::Systems() {
    return State().systems;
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
    EngineState& engine = State();
    component._registryIndex = engine.components.size();
    engine.components.push_back(&component);
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        component._hookIndex[hook] = engine.hooked[hook].size();
        engine.hooked[hook].push_back(&component);
    }
    if (IsBuilding()) {
        engine.held.emplace_back(&component);
    } else {
        RefreshComponent(component);
    }
}

void Engine::Unregister(Component& component) {
    EngineState& engine = State();
    ENG_ASSERT(component._registryIndex < engine.components.size() &&
                   engine.components[component._registryIndex] == &component,
               "a component leaves the engine's list once, from its own place");
    engine.components[component._registryIndex] = nullptr;
    ++engine.componentHoles;
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        std::vector<Component*>& list = engine.hooked[hook];
        if (component._hookIndex[hook] < list.size() && list[component._hookIndex[hook]] == &component) {
            list[component._hookIndex[hook]] = nullptr;
            ++engine.hookHoles[hook];
        }
    }
}

void Engine::RefreshComponent(Component& component) {
    // An object being destroyed is switched off by its destroy's own walk, and nothing wakes it.
    if (component._destroyed || component._dying || component._owner->_dying)
        return;
    // Creation waits for the build to end, so that the whole scene is wired first.
    if (!component._created && IsBuilding())
        return;
    if (!component._created) {
        // Every component of an active object is created, enabled or not.
        if (!component._owner->ActiveInHierarchy())
            return;
        component._created = true;
        Guard(component, "OnCreate", [&component] { component.OnCreate(); });
        // OnCreate may have disabled, deactivated or destroyed its own object.
        if (component._destroyed || component._dying || component._owner->_dying || component._running)
            return;
    }
    const bool shouldRun = component._enabled && component._owner->ActiveInHierarchy();
    if (shouldRun && !component._running) {
        component._running = true;
        Guard(component, "OnEnable", [&component] { component.OnEnable(); });
        if (!component._started && !component._queuedForStart) {
            component._queuedForStart = true;
            State().startQueue.emplace_back(&component);
        }
    } else if (!shouldRun && component._running) {
        component._running = false;
        Guard(component, "OnDisable", [&component] { component.OnDisable(); });
        if (!component._owner->ActiveInHierarchy())
            StopRoutinesOf(component);
    }
}

void Engine::RefreshSubtree(SceneObject& object) {
    // Callbacks may destroy or re-parent anything below, so the walk holds Refs on a shared
    // stack (no allocation once it has grown) and looks at each again before its turn.
    std::vector<Ref<Object>>& walk = State().refreshWalk;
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
            RefreshComponent(static_cast<Component&>(*member));
        } else if (auto& child = static_cast<SceneObject&>(*member); child.GetNode().Parent() == &object.GetNode()) {
            RefreshSubtree(child);
        }
    }
    walk.resize(base);
}

void Engine::DestroyObjectNow(SceneObject& object) {
    std::vector<Ref<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    DestroyObjectsNow(std::move(subtree));
    FreeBuriedWhenIdle();
}

void Engine::DestroyEveryObject(std::span<Scene* const> scenes) {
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

void Engine::DestroyObjectsNow(std::vector<Ref<SceneObject>> members) {
    // An object already in another destroy's walk is left to that walk, which is still using it.
    std::erase_if(members, [](const Ref<SceneObject>& member) { return !member || member->_dying; });
    std::vector<Ref<Component>> components;
    for (Ref<SceneObject>& member : members) {
        member->_dying = true;
        member->_pendingDestroy = true;
        for (const auto& component : member->_components)
            components.emplace_back(component.get());
    }
    // Disabling, then destruction callbacks, each over every member, with all of them still in
    // place. A component whose own immediate destroy is under way is left to it.
    for (Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (!component || component->_dying || !component->_running)
            continue;
        component->_running = false;
        Guard(*component, "OnDisable", [component] { component->OnDisable(); });
    }
    for (Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (!component || component->_dying || component->_destroyed)
            continue;
        StopRoutinesOf(*component);
        component->_destroyed = true;
        if (component->_created)
            Guard(*component, "OnDestroy", [component] { component->OnDestroy(); });
    }
    // Children first, so that every parent is still linked when its child leaves it.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (SceneObject* member = it->Get())
            Bury(*member);
    }
}

void Engine::DestroyComponentNow(Component& component) {
    if (component._dying || component._destroyed)
        return;  // on its way already: the walk that began it finishes it
    component._dying = true;
    const Ref<Component> self(component);
    if (component._running) {
        component._running = false;
        Guard(component, "OnDisable", [&component] { component.OnDisable(); });
    }
    // A callback may have destroyed the whole object meanwhile; this one still gets its
    // destruction callback, from memory that stays valid until the outermost call returns.
    StopRoutinesOf(component);
    component._destroyed = true;
    if (component._created)
        Guard(component, "OnDestroy", [&component] { component.OnDestroy(); });
    if (self)
        Bury(component);
    FreeBuriedWhenIdle();
}

void Engine::Bury(SceneObject& object) {
    for (const auto& component : object._components) {
        StopRoutinesOf(*component);
        Unregister(*component);
        component->_running = false;
        component->_destroyed = true;
        component->Expire();
    }
    Node& node = object.GetNode();
    for (Node* child : node.Children())
        child->_parent = nullptr;  // made by a callback, or left to an outer walk: becomes a root
    node._children.clear();
    if (node.Parent())
        node.Parent()->RemoveChild(node);
    node._parent = nullptr;
    object.Expire();
    State().buried.push_back(object.GetScene().Release(object));
}

void Engine::Bury(Component& component) {
    Unregister(component);
    component.Expire();
    auto& list = component._owner->_components;
    const auto it =
        std::find_if(list.begin(), list.end(), [&component](const auto& c) { return c.get() == &component; });
    ENG_ASSERT(it != list.end(), "a component is listed by its object");
    State().buried.push_back(std::move(*it));
    list.erase(it);
}

void Engine::FreeBuriedWhenIdle() {
    EngineState& engine = State();
    if (engine.callDepth == 0)
        engine.buried.clear();
}

Engine::CallScope::CallScope() {
    ++State().callDepth;
}

Engine::CallScope::~CallScope() {
    --State().callDepth;
}

void Engine::QueueDestroy(Object& object) {
    State().destroyQueue.emplace_back(&object);
}

void Engine::ProcessDestroys() {
    // Destruction callbacks may destroy more; those go in the same frame.
    while (!State().destroyQueue.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(State().destroyQueue);
        for (Ref<Object>& ref : queue) {
            if (Object* object = ref.Get())
                Object::DestroyImmediate(*object);
        }
    }
    EngineState& engine = State();
    if (engine.componentHoles > 0) {
        std::erase(engine.components, nullptr);
        for (size_t i = 0; i < engine.components.size(); ++i)
            engine.components[i]->_registryIndex = i;
        engine.componentHoles = 0;
    }
    for (unsigned hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
        if (engine.hookHoles[hook] == 0)
            continue;
        std::vector<Component*>& list = engine.hooked[hook];
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->_hookIndex[hook] = i;
        engine.hookHoles[hook] = 0;
    }
    for (Scene* scene : SceneManager::LoadedScenes())
        scene->Compact();
    FreeBuriedWhenIdle();
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (!owner._owner->ActiveInHierarchy() || owner._destroyed) {
        Log::Error("Routine couldn't be started because the scene object '" + owner.Name() + "' is inactive");
        return {};
    }
    std::vector<std::unique_ptr<RoutineSlot>>& spares = State().spareRoutines;
    std::unique_ptr<RoutineSlot> slot;
    if (spares.empty()) {
        slot = std::make_unique<RoutineSlot>();
    } else {
        slot = std::move(spares.back());
        spares.pop_back();
    }
    slot->id = ++State().nextRoutineId;
    slot->owner = Ref<Component>(owner);
    slot->handle = routine.Release();
    RoutineSlot& started = *slot;
    State().routines.push_back(std::move(slot));
    ResumeSlot(started);
    return RoutineHandle{started.id};
}

void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& slot : State().routines) {
        if (slot->id == handle.id)
            KillSlot(*slot);
    }
}

void Engine::StopRoutinesOf(const Component& owner) {
    for (auto& slot : State().routines) {
        if (slot->owner.Raw() == &owner)
            KillSlot(*slot);
    }
}

void Engine::RunRoutines() {
    const size_t count = State().routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = *State().routines[i];
        if (slot.dead)
            continue;
        if (!slot.owner) {
            KillSlot(slot);
            continue;
        }
        if (IsDue(slot))
            ResumeSlot(slot);
    }
    // Ended slots are kept for the routines started later, so steady play allocates none.
    EngineState& state = State();
    size_t kept = 0;
    for (size_t i = 0; i < state.routines.size(); ++i) {
        std::unique_ptr<RoutineSlot>& slot = state.routines[i];
        if (slot->dead) {
            *slot = RoutineSlot{};
            state.spareRoutines.push_back(std::move(slot));
        } else if (kept++ != i) {
            state.routines[kept - 1] = std::move(slot);
        }
    }
    state.routines.resize(kept);
}

}  // namespace eng

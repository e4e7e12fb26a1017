#include "engine/core/Engine.h"

#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/ComponentLifecycle.h"
#include "engine/core/detail/ComponentRegistry.h"
#include "engine/core/detail/Destruction.h"
#include "engine/core/detail/EngineState.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/SystemRegistry.h"

namespace eng {
namespace {

using detail::ComponentLifecycle;
using detail::TheEngineState;

// Marks a frame being run, up to its scene load.
struct FrameScope {
    FrameScope() { ++TheEngineState().frameDepth; }
    ~FrameScope() { --TheEngineState().frameDepth; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};

}  // namespace

void Engine::EndRun() {
    // While every piece of the run is still in place: the objects' callbacks, then their routines.
    SceneManager::UnloadAll();
    detail::RoutineScheduler::StopAll();
}

void Engine::Step(double unscaledDeltaSeconds) {
    {
        const FrameScope frame;
        Time::BeginFrame(unscaledDeltaSeconds);
        ForEachSystem([](EngineSystem& system) { system.OnFrameBegin(); });
        RunFixedSteps();
        ComponentLifecycle::RunStarts();
        ForEachSystem([](EngineSystem& system) { system.OnPointerPhase(); });
        ComponentLifecycle::RunStarts();
        ComponentLifecycle::RunPhase(
            Component::UPDATE_HOOK, [](Component& c) { c.OnUpdate(); }, "OnUpdate");
        detail::RoutineScheduler::RunDue();
        ForEachSystem([](EngineSystem& system) { system.OnAfterRoutines(); });
        ComponentLifecycle::RunPhase(
            Component::LATE_UPDATE_HOOK, [](Component& c) { c.OnLateUpdate(); }, "OnLateUpdate");
        ForEachSystem([](EngineSystem& system) { system.OnAfterLateUpdate(); });
        detail::Destruction::ProcessDestroys();
        ForEachSystem([](EngineSystem& system) { system.OnFrameEnd(); });
    }
    // A frame run from inside a callback leaves its load to the frame around it.
    if (!IsInFrame())
        SceneManager::ProcessPendingLoad();
    detail::Destruction::FreeBuriedWhenIdle();
}

void Engine::RunFrames(int frames, double unscaledDeltaSeconds) {
    for (int i = 0; i < frames; ++i)
        Step(unscaledDeltaSeconds);
}

void Engine::RunSeconds(double seconds, double unscaledDeltaSeconds) {
    const double end = Time::UnscaledSecondsPrecise() + seconds - Time::CLOCK_EPSILON_SECONDS;
    while (Time::UnscaledSecondsPrecise() < end)
        Step(unscaledDeltaSeconds);
}

void Engine::RunFixedSteps() {
    detail::EngineState& state = TheEngineState();
    state.fixedAccumulator += Time::DeltaTime();
    while (state.fixedAccumulator + Time::CLOCK_EPSILON_SECONDS >= Time::FIXED_DELTA_SECONDS) {
        state.fixedAccumulator -= Time::FIXED_DELTA_SECONDS;
        state.fixedTime += Time::FIXED_DELTA_SECONDS;
        ComponentLifecycle::RunStarts();
        Time::SetFixedStep(true, state.fixedTime);
        ComponentLifecycle::RunPhase(
            Component::FIXED_UPDATE_HOOK, [](Component& c) { c.OnFixedUpdate(); }, "OnFixedUpdate");
        ForEachSystem([](EngineSystem& system) { system.OnFixedStep(); });
        Time::SetFixedStep(false, state.fixedTime);
    }
}

void Engine::SendApplicationPause(bool paused) {
    ForEachComponent([paused](Component& c) {
        if (ComponentLifecycle::IsRunning(c))
            Guard(c, "OnApplicationPause", [&c, paused] { c.OnApplicationPause(paused); });
    });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachComponent([focused](Component& c) {
        if (ComponentLifecycle::IsRunning(c))
            Guard(c, "OnApplicationFocus", [&c, focused] { c.OnApplicationFocus(focused); });
    });
}

void Engine::SendApplicationQuit() {
    ForEachComponent([](Component& c) {
        if (ComponentLifecycle::IsRunning(c))
            Guard(c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); });
    });
}

void Engine::SendTriggerEnter(Component& component, Collider& other) {
    if (ComponentLifecycle::IsLive(component))
        Guard(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
}

void Engine::SendCollisionEnter(Component& component, const Collision& collision) {
    if (ComponentLifecycle::IsLive(component))
        Guard(component, "OnCollisionEnter", [&] { component.OnCollisionEnter(collision); });
}

void Engine::SendPointerDown(Component& component) {
    if (ComponentLifecycle::IsLive(component))
        Guard(component, "OnPointerDown", [&] { component.OnPointerDown(); });
}

void Engine::ForEachComponent(const std::function<void(Component&)>& visit) {
    detail::ComponentRegistry::ForEach(visit);
}

void Engine::BeginBuild() {
    ComponentLifecycle::BeginBuild();
}

void Engine::EndBuild() {
    ComponentLifecycle::EndBuild();
}

bool Engine::IsBuilding() {
    return ComponentLifecycle::IsBuilding();
}

bool Engine::IsInFrame() {
    const detail::EngineState& state = TheEngineState();
    return state.frameDepth > 0 || state.callDepth > 0;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    detail::SystemRegistry::Add(std::move(system));
}

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& hook) {
    detail::SystemRegistry::ForEach(hook);
}

void Engine::VisitAllSystems(const std::function<void(EngineSystem&)>& visit) {
    detail::SystemRegistry::VisitAll(visit);
}

const std::vector<std::unique_ptr<EngineSystem>>& Engine::Systems() {
    return detail::SystemRegistry::Systems();
}

// Must be called from within a catch block: the bare throw below raises the current exception
// again to sort it by type, and with none in flight it would terminate the program.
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
        // Taken through the reference, typeid gives the thrown class and not std::exception.
        kind = SimpleTypeName(typeid(error));
        message = error.what();
    } catch (...) {
        kind = "UnknownError";
        message = "an exception that is not a std::exception";
    }
    Log::Error(kind + ": " + message + " (in " + where + ")");
}

// For OnUpdate of a Lever component on an object named Door this gives "Door/Lever.OnUpdate".
std::string Engine::DescribeCall(const Component& component, std::string_view what) {
    return component.Name() + "/" + component.TypeName() + "." + std::string(what);
}

Engine::CallScope::CallScope() {
    ++TheEngineState().callDepth;
}

Engine::CallScope::~CallScope() {
    --TheEngineState().callDepth;
}

}  // namespace eng

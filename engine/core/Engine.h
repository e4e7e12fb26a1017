#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/detail/EngineContext.h"

namespace eng {

class Collider;
class Component;
struct Collision;

// The frame loop: the order of one frame, and the public face of the machinery beside it
// (detail/: the component lifecycle and registry, destruction and burial, routines, systems).
// One frame (Step):
//   fixed steps due on scaled time (OnFixedUpdate, then systems' OnFixedStep: physics, contacts)
//   -> presses on colliders -> OnUpdate -> routines -> tweens and delayed calls -> OnLateUpdate
//   -> camera rigs and drawing -> deferred destroys -> pending scene load.
// New components take their OnStart before each fixed step, before the presses and before
// OnUpdate, so none receives a fixed step, a contact or a press before its first frame.
//
// Destroying at once (DestroyImmediate) is safe from any callback: the engine's walks hold Refs,
// a destroyed object reads as absent at once, and its memory is freed only when no call into
// game code is under way, so a callback that destroys its own object may still return through it.
class Engine {
public:
    // Ends the run and starts a fresh one: every object is destroyed with its callbacks, then
    // the whole of the run's state is dropped (see EngineContext), so there are no scenes, time
    // is at zero and the random generator at its default seed. The host's settings stay.
    // Reset and ResetEverything start the new run with its systems, so they are defined above
    // every module, in engine/EngineSetup.cpp; the core runs the frame without knowing them.
    static void Reset();
    // Reset, and the host's settings dropped too: the log neither captured nor redirected, the
    // user's directories the default ones, the stores' memory forgotten, the screen at its default size.
    // Test fixtures call it around each case.
    static void ResetEverything();

    // Runs one frame of `unscaledDeltaSeconds` (1/60 s for headless runs).
    static void Step(double unscaledDeltaSeconds);
    static void RunFrames(int frames, double unscaledDeltaSeconds = 1.0 / 60.0);
    // Runs whole frames until at least `seconds` of unscaled time have passed.
    static void RunSeconds(double seconds, double unscaledDeltaSeconds = 1.0 / 60.0);

    // Application events, sent to every running component in creation order.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void SendApplicationQuit();

    // Building mode: while a scene or prefab is being built, component creation is held back;
    // when the outermost build ends, every held component of an active object is created and
    // enabled in build order. Nestable.
    static void BeginBuild();
    static void EndBuild();
    static bool IsBuilding();
    // Whether a frame is being run or game code called (a callback, a routine): the walks under
    // way hold what a scene load would free, so loads wait until neither is.
    static bool IsInFrame();

    // Systems; a module adds its own on first use and finds it again by type. A system added
    // while a hook is running joins after that hook has been run for every other system. Once
    // found, a system is one pointer away for the rest of the run: systems leave only with it.
    template <class T>
    static T& System() {
        if (T* found = FindSystem<T>())
            return *found;
        auto system = std::make_unique<T>();
        T& ref = *system;
        AddSystem(std::move(system));
        EngineContext::Run<FoundSystem<T>>().system = &ref;
        return ref;
    }
    template <class T>
    static T* FindSystem() {
        if (const FoundSystem<T>* found = EngineContext::Find<FoundSystem<T>>(); found && found->system)
            return found->system;
        T* system = nullptr;
        VisitAllSystems([&system](EngineSystem& each) {
            if (!system)
                system = dynamic_cast<T*>(&each);
        });
        // Made after the engine's own state, which the walk above made if need be, so it goes first.
        if (system)
            EngineContext::Run<FoundSystem<T>>().system = system;
        return system;
    }
    static void AddSystem(std::unique_ptr<EngineSystem> system);
    // Calls `hook` on every system in order; systems added meanwhile wait for the end of the walk.
    static void ForEachSystem(const std::function<void(EngineSystem&)>& hook);
    // The systems in hook order, those waiting to join excluded.
    static const std::vector<std::unique_ptr<EngineSystem>>& Systems();

    // Runs `call` for a component, logging any exception at error level as
    // "<Kind>: <message> (in <object>/<Type>.<what>)". Returns false when it threw.
    template <class F>
    static bool Guard(const Component& component, std::string_view what, F&& call) {
        const CallScope scope;
        try {
            call();
            return true;
        } catch (...) {
            ReportCurrentException(DescribeCall(component, what));
            return false;
        }
    }
    // The same for calls that have no component (a delayed call, say); `where` names it.
    template <class F>
    static bool Guard(std::string_view where, F&& call) {
        const CallScope scope;
        try {
            call();
            return true;
        } catch (...) {
            ReportCurrentException(std::string(where));
            return false;
        }
    }
    // The same, named "<where>.<what>": the name is put together only when the call throws.
    template <class F>
    static bool Guard(std::string_view where, std::string_view what, F&& call) {
        const CallScope scope;
        try {
            call();
            return true;
        } catch (...) {
            ReportCurrentException(std::string(where) + "." + std::string(what));
            return false;
        }
    }
    // Logs the exception being handled, at error level, naming where it came from.
    static void ReportCurrentException(const std::string& where);
    static std::string DescribeCall(const Component& component, std::string_view what);

    // Contact and press moments, sent by the physics module to one component: only a running
    // component that has had its first frame receives them, guarded like every other call.
    static void SendTriggerEnter(Component& component, Collider& other);
    static void SendCollisionEnter(Component& component, const Collision& collision);
    static void SendPointerDown(Component& component);

    // Live components in creation order (destroyed ones removed at the end of each frame).
    static void ForEachComponent(const std::function<void(Component&)>& visit);

private:
    template <class T>
    struct FoundSystem {
        T* system = nullptr;
    };

    // Marks a call into game code; destroyed objects are freed only outside every such call.
    struct CallScope {
        CallScope();
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;
    };

    // The core's part of a reset: objects, their callbacks and routines, while the run's state
    // is still in place.
    static void EndRun();
    static void RunFixedSteps();
    static void VisitAllSystems(const std::function<void(EngineSystem&)>& visit);
};

}  // namespace eng

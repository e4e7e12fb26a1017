#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class SceneObject;
class Node;
class Collider;
struct Collision;
namespace detail {
class ComponentLifecycle;
class ComponentRegistry;
class Destruction;
}  // namespace detail

// Base of every behaviour attached to a scene object. The engine calls, per component:
// OnCreate -> OnEnable -> OnStart (before its first update) -> OnUpdate every frame,
// OnFixedUpdate and contact callbacks every physics step -> OnLateUpdate -> OnDisable ->
// OnDestroy. Enabling and disabling repeat with activation. Within a phase, components are
// called in creation order. Every call the engine makes is guarded: an exception is logged
// at error level with the component's name and the frame goes on. The engine keeps a list per
// frame hook (OnUpdate, OnFixedUpdate, OnLateUpdate) and drops a component from one the first
// time the base version runs: an override therefore never calls the base version of these three.
class Component : public Object {
public:
    // The frame hooks the engine keeps a list of components for.
    enum FrameHook : unsigned { UPDATE_HOOK, FIXED_UPDATE_HOOK, LATE_UPDATE_HOOK, FRAME_HOOK_COUNT };

    SceneObject& GetSceneObject() const { return *_owner; }
    Node& GetNode() const;
    // A component carries its scene object's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;
    // The class's simple name, as the log shows it.
    std::string TypeName() const;

    bool Enabled() const { return _enabled; }
    // Disabling calls OnDisable (if it was running) and enabling OnEnable.
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _state == LifeState::Running; }

    template <class T>
    Ref<T> GetComponent() const;

    // Starts a routine owned by this component: its first step runs now, the rest one step
    // per frame. It ends when finished, stopped, or when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { _unusedHooks |= 1u << UPDATE_HOOK; }
    virtual void OnFixedUpdate() { _unusedHooks |= 1u << FIXED_UPDATE_HOOK; }
    virtual void OnLateUpdate() { _unusedHooks |= 1u << LATE_UPDATE_HOOK; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // A pointer press that hit this object's collider first.
    virtual void OnPointerDown() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class Object;
    friend class detail::ComponentLifecycle;
    friend class detail::ComponentRegistry;
    friend class detail::Destruction;

    // Where the component is in its life; detail::ComponentLifecycle makes every change.
    enum class LifeState : uint8_t {
        Waiting,    // not created yet: its object inactive, or a build under way
        Created,    // OnCreate called; not running
        Running,    // OnEnable called, OnDisable not yet
        Dying,      // its own immediate destroy under way
        Destroyed,  // past its destruction callback (or gone without one)
    };
    enum class StartState : uint8_t { Waiting, Queued, Started };

    SceneObject* _owner = nullptr;
    size_t _registryIndex = 0;
    size_t _hookIndex[FRAME_HOOK_COUNT] = {};  // place in each hook's list
    unsigned _unusedHooks = 0;                 // bits of the hooks whose base version ran
    bool _enabled = true;
    bool _pendingDestroy = false;  // queued for the end of the frame's destroys
    LifeState _state = LifeState::Waiting;
    StartState _start = StartState::Waiting;  // OnStart: not due, due before the next phase, called
};

}  // namespace eng

#include "engine/core/SceneObject.h"

template <class T>
eng::Ref<T> eng::Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

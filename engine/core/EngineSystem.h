#pragma once

namespace eng {

class Scene;

// Places within a hook, first to last, for the systems that must come before or after others
// there (engine/EngineSetup.cpp lists which system sits where). Every other system runs at
// Default, in the order of its first use.
enum class SystemOrder {
    First,        // before every other system of its hook: a measurement's opening bracket
    ReadInput,    // OnFrameBegin: the frame's pointer and keys, before anything reads them
    PressOnUi,    // OnPointerPhase: the UI takes a press before the colliders see it
    MoveCameras,  // OnAfterLateUpdate: cameras follow their targets before the frame is drawn
    Default,
    Draw,  // OnAfterLateUpdate: the frame is drawn after the cameras have moved
    Last,  // after every other system of its hook: a measurement's closing bracket
};

// An engine module that takes part in the frame (physics, tweens, input, rendering). Each
// hook runs at its fixed place in the frame; see Engine::Step for the order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Within each hook, systems run in this order.
    virtual SystemOrder Order() const { return SystemOrder::Default; }

    virtual void OnFrameBegin() {}       // before anything else: input is read here
    virtual void OnFixedStep() {}        // after the components' OnFixedUpdate, per fixed step
    virtual void OnPointerPhase() {}     // after the fixed steps: presses on colliders
    virtual void OnAfterRoutines() {}    // after routines: tweens and delayed calls
    virtual void OnAfterLateUpdate() {}  // after OnLateUpdate: camera rigs, drawing
    virtual void OnFrameEnd() {}         // after deferred destroys, before a pending load
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

}  // namespace eng

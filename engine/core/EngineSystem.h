#pragma once

namespace eng {

class Scene;

// An engine module that takes part in the frame (physics, tweens, input, rendering). Each
// hook runs at its fixed place in the frame; see Engine::Step for the order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Systems with a lower order run first within each hook.
    virtual int Order() const { return 0; }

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

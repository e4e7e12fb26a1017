// The top of the engine, above every module: the systems of a run. The core runs the frame but
// knows none of the modules whose systems take part in it, so the run's start is defined here.
#include "engine/core/Engine.h"

#include <memory>

#include "engine/core/detail/EngineContext.h"
#include "engine/interaction/detail/PressRoutingSystem.h"

namespace eng {
namespace {

// Every system of the engine, hook by hook in the frame's order (Engine::Step), each at its
// place within the hook (SystemOrder):
//
//   OnFrameBegin       ReadInput    InputSystem (input): the frame's pointer and keys
//                      Default      SocialSdk's service (platform): initialisations finish
//   OnFixedStep        Default      PhysicsSystem (physics): the step, then its contacts
//   OnPointerPhase     PressOnUi    UiPointerSystem (ui): a press the UI takes stops here
//                      Default      PressRoutingSystem (interaction): presses on colliders
//   OnAfterRoutines    Default      TweenSystem (tween): tweens and delayed calls
//   OnAfterLateUpdate  MoveCameras  FollowRig's driver (render): cameras follow their targets
//                      Default      PoseSystem (animation): characters posed for drawing
//                      Draw         the window's drawing (backend/, added by the window)
//   OnFrameEnd         Default      AudioSystem (audio): the frame's sounds mixed
//   OnSceneLoaded      Default      PhysicsSystem (physics): what the load kept joins the world
//   (no hook)                       ParticleSystem's random stream (render), ends with the run
//   (no hook)                       RenderList's lists (render): what the window draws, by kind
//
// Each module adds its own on first use, and its place keeps it where the list says whatever
// the order of first use; a run starts with only the systems no module asks for.
void AddRunSystems() {
    // No module below interaction may know that presses reach colliders.
    Engine::AddSystem(std::make_unique<PressRoutingSystem>());
}

}  // namespace

void Engine::Reset() {
    EndRun();
    EngineContext::DropRun();
    AddRunSystems();
}

void Engine::ResetEverything() {
    EndRun();
    EngineContext::DropRun();
    EngineContext::DropHost();
    AddRunSystems();
}

}  // namespace eng

#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
class SceneObject;
struct Collision;
}  // namespace eng

namespace eng::detail {

// Every change of a component's life state, and the calls that go with it (see Component for
// the order). Only the engine's own walks come here.
class ComponentLifecycle {
public:
    struct State {
        int buildDepth = 0;
        std::vector<Ref<Component>> held;  // creation held back by a build
        std::vector<Ref<Component>> startQueue;
        // The lists a walk over `held` or `startQueue` swaps in, kept with their capacity so
        // that a frame which enables components allocates nothing once they have grown.
        std::vector<Ref<Component>> heldSpare;
        std::vector<Ref<Component>> startSpare;
        std::vector<Ref<Object>> refreshWalk;  // the subtree refresh's snapshots, as a stack
    };

    // A new component: listed, then created and enabled as its object allows (after the build).
    static void Register(Component& component);
    // Brings the component in line with its enabled flag and its object's activity: creates,
    // enables or disables it. Nothing wakes a component whose destruction has begun.
    static void Refresh(Component& component);
    static void RefreshSubtree(SceneObject& object);

    static void BeginBuild();
    static void EndBuild();
    static bool IsBuilding();

    // OnStart for every component enabled since the last call and still running.
    static void RunStarts();
    // `call` for every running, started component listed for `hook`, guarded as `what`.
    static void RunPhase(unsigned hook, void (*call)(Component&), std::string_view what);

    static bool IsRunning(const Component& component) {
        return component._state == Component::LifeState::Running;
    }
    static bool IsDestroyed(const Component& component) {
        return component._state == Component::LifeState::Destroyed;
    }
    static bool IsBeingDestroyed(const Component& component) {
        return component._state == Component::LifeState::Dying || IsDestroyed(component);
    }
    // Running and past its first frame: what a contact or a press may reach.
    static bool IsLive(const Component& component) {
        return IsRunning(component) && component._start == Component::StartState::Started;
    }

    // The steps of destroying an object's components, each taken over every member before the
    // next: disabling, then destruction (OnDestroy if it was ever created). A component whose
    // own immediate destroy is under way is left to it.
    static void DisableForDestroy(Component& component);
    static void DestroyWithObject(Component& component);
    // A component's own immediate destroy, up to its burial; false when its destruction had
    // already begun.
    static bool DestroyOwn(Component& component);
    // Gone without callbacks: its object is being freed.
    static void MarkBuried(Component& component);
};

}  // namespace eng::detail

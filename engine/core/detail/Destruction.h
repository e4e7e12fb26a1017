#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class Component;
class Object;
class Scene;
class SceneObject;
}  // namespace eng

namespace eng::detail {

// Destroying objects and components, at once or at the end of the frame, and burying them:
// a destroyed object reads as absent at once (its Refs expire), and its memory is freed only
// when no call into game code is under way, so a callback that destroys its own object may
// still return through it.
class Destruction {
public:
    struct State {
        std::vector<Ref<Object>> destroyQueue;
        std::vector<std::unique_ptr<Object>> buried;  // destroyed, freed once no game call is under way
    };

    // `object` and everything below it, with their callbacks, before this returns.
    static void DestroyObjectNow(SceneObject& object);
    // Every object of the scenes in one walk, then what their callbacks made meanwhile.
    static void DestroyEveryObject(std::span<Scene* const> scenes);
    static void DestroyComponentNow(Component& component);
    // Destroyed at the end of the frame (ProcessDestroys); the caller queues each object once.
    static void QueueDestroy(Object& object);
    // The queued destroys, those their callbacks queue included; then the lists' holes close.
    static void ProcessDestroys();
    static void FreeBuriedWhenIdle();

private:
    static void DestroyObjectsNow(std::vector<Ref<SceneObject>> members);
    static void Bury(SceneObject& object);
    static void Bury(Component& component);
};

}  // namespace eng::detail

#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace eng::detail {

// The live components in creation order, and per frame hook the ones that may override it.
// Leaving makes a hole, so a walk under way keeps its places; holes go at the end of the frame.
class ComponentRegistry {
public:
    // A component listed for a frame hook, with whether it is running: a walk skips the pooled
    // and inactive ones without reading them. Never false while the component runs.
    struct HookEntry {
        Component* component;
        bool running;
    };
    struct State {
        std::vector<Component*> components;  // creation order; null where destroyed until compacted
        size_t componentHoles = 0;
        // Per frame hook, the components that may override it, in creation order; null where
        // destroyed or found not to override it, until compacted.
        std::vector<HookEntry> hooked[Component::FRAME_HOOK_COUNT];
        size_t hookHoles[Component::FRAME_HOOK_COUNT] = {};
    };

    static void Add(Component& component);
    // Valid once per added component, from any callback.
    static void Remove(Component& component);
    static void ForEach(const std::function<void(Component&)>& visit);
    // The components listed for `hook`; a walk takes the size first, so those added meanwhile
    // wait for the next one.
    static const std::vector<HookEntry>& Hooked(unsigned hook);
    // Called as the component starts or stops running.
    static void SetRunning(Component& component, bool running);
    // Takes the component at `index` off the list of `hook` when its base version of the hook
    // ran: an override that never calls the base stays listed.
    static void DropIfUnused(unsigned hook, size_t index);
    // Closes the holes; only between walks.
    static void Compact();
};

}  // namespace eng::detail

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace eng::detail {

// The live components in creation order, and per frame hook the ones that may override it.
// Leaving makes a hole, so a walk under way keeps its places; holes go at the end of the frame.
class ComponentRegistry {
public:
    struct State {
        std::vector<Component*> components;  // creation order; null where destroyed until compacted
        size_t componentHoles = 0;
        // Per frame hook, the components that may override it, in creation order; null where
        // destroyed or found not to override it, until compacted.
        std::vector<Component*> hooked[Component::FRAME_HOOK_COUNT];
        // Per frame hook, a bit for each place of its list, set while the component there runs:
        // a walk passes over 64 pooled or inactive components at a time. Clear past the list.
        std::vector<uint64_t> running[Component::FRAME_HOOK_COUNT];
        size_t hookHoles[Component::FRAME_HOOK_COUNT] = {};
    };

    static void Add(Component& component);
    // Valid once per added component, from any callback.
    static void Remove(Component& component);
    static void ForEach(const std::function<void(Component&)>& visit);
    // The components listed for `hook`; a walk takes the size first, so those added meanwhile
    // wait for the next one.
    static const std::vector<Component*>& Hooked(unsigned hook);
    // The first place from `from` on and before `end` in the list of `hook` whose component
    // runs, as it stands now; `end` when there is none.
    static size_t NextRunning(unsigned hook, size_t from, size_t end);
    // Called as the component starts or stops running.
    static void SetRunning(Component& component, bool running);
    // Takes the component at `index` off the list of `hook` when its base version of the hook
    // ran: an override that never calls the base stays listed.
    static void DropIfUnused(unsigned hook, size_t index);
    // Closes the holes; only between walks.
    static void Compact();
};

}  // namespace eng::detail

#pragma once

#include <utility>

#include "engine/core/OwnedEvent.h"

namespace eng {

// Raises an owned event from a test, standing in for its owner.
struct OwnedEventTestPeer {
    template <class Event, class... Args>
    static decltype(auto) Invoke(const Event& event, Args&&... args) {
        return event.Invoke(std::forward<Args>(args)...);
    }
};

}  // namespace eng

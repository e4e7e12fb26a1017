#pragma once

#include "engine/core/detail/EngineContext.h"

namespace eng {

// State of the game's own that belongs to the run (a setting held for this run only, say): one
// value of each type, made on first use and dropped by Engine::Reset with the rest of the run.
class RunState {
public:
    RunState() = delete;

    // The run's value of type T, made on first use; valid until the next Engine::Reset.
    template <class T>
    static T& Get() {
        return EngineContext::Run<T>();
    }
};

}  // namespace eng

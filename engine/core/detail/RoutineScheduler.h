#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Component;
}

namespace eng::detail {

// The run's routines: each runs a step when what it waits for is due, once per frame at most,
// after OnUpdate. A routine ends when it finishes, is stopped, or its owner is gone.
class RoutineScheduler {
public:
    struct Slot {
        uint64_t id = 0;
        Ref<Component> owner;
        coro::coroutine_handle<Routine::promise_type> handle;
        double resumeAt = 0;
        int64_t suspendedFrame = 0;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };
    struct State {
        std::vector<std::unique_ptr<Slot>> routines;
        std::vector<std::unique_ptr<Slot>> spareRoutines;  // ended, waiting for the next start
        uint64_t nextRoutineId = 0;
    };

    // Runs the routine's first step now; an empty handle when the owner is inactive or destroyed.
    static RoutineHandle Start(Component& owner, Routine routine);
    // A routine may stop itself: it ends when its step returns.
    static void Stop(RoutineHandle handle);
    static void StopOwnedBy(const Component& owner);
    // Every routine whose wait is over takes its next step.
    static void RunDue();
    // Ends every routine, a running one included: the run is over.
    static void StopAll();
};

}  // namespace eng::detail

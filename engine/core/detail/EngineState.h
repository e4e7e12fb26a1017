#pragma once

#include "engine/core/detail/ComponentLifecycle.h"
#include "engine/core/detail/ComponentRegistry.h"
#include "engine/core/detail/Destruction.h"
#include "engine/core/detail/EngineContext.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/SystemRegistry.h"

namespace eng::detail {

// The core's part of the run, one member per concept. One context entry holds them all, so they
// are made together on first use and dropped together, last member first.
struct EngineState {
    ComponentRegistry::State components;
    SystemRegistry::State systems;
    ComponentLifecycle::State lifecycle;
    Destruction::State destruction;
    int callDepth = 0;   // calls into game code under way; destroyed objects are freed at 0
    int frameDepth = 0;  // frames under way: a callback may run a frame of its own
    RoutineScheduler::State routines;
    double fixedAccumulator = 0;
    double fixedTime = 0;
};

inline EngineState& TheEngineState() {
    return EngineContext::Run<EngineState>();
}

}  // namespace eng::detail

#include "engine/core/detail/RoutineScheduler.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/detail/ComponentLifecycle.h"
#include "engine/core/detail/EngineState.h"

namespace eng::detail {
namespace {

using Slot = RoutineScheduler::Slot;

RoutineScheduler::State& Stored() {
    return TheEngineState().routines;
}

void KillSlot(Slot& slot) {
    if (slot.dead)
        return;
    if (slot.running) {
        // A routine stopping itself: its frame is still executing, so it is freed on return.
        slot.stopRequested = true;
        return;
    }
    slot.dead = true;
    if (slot.handle)
        slot.handle.destroy();
    slot.handle = {};
}

// Runs one step of a routine and records what it now waits for.
void ResumeSlot(Slot& slot) {
    ENG_ASSERT(!slot.dead && slot.handle && !slot.handle.done(), "only a live routine is resumed");
    slot.running = true;
    ++TheEngineState().callDepth;  // game code, like a guarded call
    slot.handle.resume();
    --TheEngineState().callDepth;
    slot.running = false;
    Routine::promise_type& promise = slot.handle.promise();
    if (promise.error) {
        const std::exception_ptr error = std::exchange(promise.error, nullptr);
        Component* owner = slot.owner.Get();
        const std::string where = owner ? Engine::DescribeCall(*owner, "routine") : std::string("routine");
        try {
            std::rethrow_exception(error);
        } catch (...) {
            Engine::ReportCurrentException(where);
        }
    }
    if (slot.stopRequested || slot.handle.done()) {
        slot.stopRequested = false;
        KillSlot(slot);
        return;
    }
    slot.suspendedFrame = Time::FrameCount();
    switch (promise.waitKind) {
        case Routine::WaitKind::ScaledSeconds:
            slot.resumeAt = Time::SecondsPrecise() + promise.waitSeconds;
            break;
        case Routine::WaitKind::UnscaledSeconds:
            slot.resumeAt = Time::UnscaledSecondsPrecise() + promise.waitSeconds;
            break;
        default:
            break;
    }
}

bool IsDue(const Slot& slot) {
    if (slot.suspendedFrame >= Time::FrameCount())
        return false;
    const Routine::promise_type& promise = slot.handle.promise();
    switch (promise.waitKind) {
        case Routine::WaitKind::ScaledSeconds:
            return Time::SecondsPrecise() + Time::CLOCK_EPSILON_SECONDS >= slot.resumeAt;
        case Routine::WaitKind::UnscaledSeconds:
            return Time::UnscaledSecondsPrecise() + Time::CLOCK_EPSILON_SECONDS >= slot.resumeAt;
        case Routine::WaitKind::Until:
            return !promise.until || promise.until();
        default:
            return true;
    }
}

}  // namespace

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!owner.GetSceneObject().ActiveInHierarchy() || ComponentLifecycle::IsDestroyed(owner)) {
        Log::Error("Routine couldn't be started because the scene object '" + owner.Name() + "' is inactive");
        return {};
    }
    std::vector<std::unique_ptr<Slot>>& spares = Stored().spareRoutines;
    std::unique_ptr<Slot> slot;
    if (spares.empty()) {
        slot = std::make_unique<Slot>();
    } else {
        slot = std::move(spares.back());
        spares.pop_back();
    }
    slot->id = ++Stored().nextRoutineId;
    slot->owner = Ref<Component>(owner);
    slot->handle = routine.Release();
    Slot& started = *slot;
    Stored().routines.push_back(std::move(slot));
    ResumeSlot(started);
    return RoutineHandle{started.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& slot : Stored().routines) {
        if (slot->id == handle.id)
            KillSlot(*slot);
    }
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    for (auto& slot : Stored().routines) {
        if (slot->owner.Raw() == &owner)
            KillSlot(*slot);
    }
}

void RoutineScheduler::RunDue() {
    const size_t count = Stored().routines.size();
    for (size_t i = 0; i < count; ++i) {
        Slot& slot = *Stored().routines[i];
        if (slot.dead)
            continue;
        if (!slot.owner) {
            KillSlot(slot);
            continue;
        }
        if (IsDue(slot))
            ResumeSlot(slot);
    }
    // Ended slots are kept for the routines started later, so steady play allocates none.
    RoutineScheduler::State& state = Stored();
    size_t kept = 0;
    for (size_t i = 0; i < state.routines.size(); ++i) {
        std::unique_ptr<Slot>& slot = state.routines[i];
        if (slot->dead) {
            *slot = Slot{};
            state.spareRoutines.push_back(std::move(slot));
        } else if (kept++ != i) {
            state.routines[kept - 1] = std::move(slot);
        }
    }
    state.routines.resize(kept);
}

void RoutineScheduler::StopAll() {
    for (auto& slot : Stored().routines) {
        slot->running = false;
        KillSlot(*slot);
    }
}

}  // namespace eng::detail

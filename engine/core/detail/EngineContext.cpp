#include "engine/core/detail/EngineContext.h"

namespace eng {

EngineContext::Slots& EngineContext::RunSlots() {
    static Slots* const s_slots = new Slots;
    return *s_slots;
}

EngineContext::Slots& EngineContext::HostSlots() {
    static Slots* const s_slots = new Slots;
    return *s_slots;
}

void EngineContext::DropRun() {
    Drop(RunSlots());
}

void EngineContext::DropHost() {
    Drop(HostSlots());
}

void EngineContext::Drop(Slots& slots) {
    while (!slots.empty()) {
        // Out of the list first: its destructor may make another state, which joins the list.
        std::unique_ptr<Slot> last = std::move(slots.back());
        slots.pop_back();
        last.reset();
    }
}

}  // namespace eng

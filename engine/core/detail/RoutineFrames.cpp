#include "engine/core/detail/RoutineFrames.h"

#include <new>

namespace eng {

std::vector<std::pair<std::size_t, std::vector<void*>>>& RoutineFrames::Spares() {
    // Never destroyed: a routine frame may be given back while statics are torn down.
    static auto* s_spares = new std::vector<std::pair<std::size_t, std::vector<void*>>>();
    return *s_spares;
}

void* RoutineFrames::Take(std::size_t size) {
    for (auto& [frameSize, frames] : Spares()) {
        if (frameSize == size && !frames.empty()) {
            void* frame = frames.back();
            frames.pop_back();
            return frame;
        }
    }
    return ::operator new(size);
}

void RoutineFrames::Give(void* frame, std::size_t size) noexcept {
    try {
        for (auto& [frameSize, frames] : Spares()) {
            if (frameSize == size) {
                frames.push_back(frame);
                return;
            }
        }
        Spares().emplace_back(size, std::vector<void*>{frame});
    } catch (...) {
        // Out of memory for the list itself: the frame goes back to the heap instead.
        ::operator delete(frame);
    }
}

}  // namespace eng

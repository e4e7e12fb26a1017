#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

// Where routines' coroutine frames live: a frame given back waits for the next routine of its
// size instead of going back to the heap, so routines started again and again in steady play
// (a search each time a route ends, say) allocate nothing once the most that ran together have.
class RoutineFrames {
public:
    static void* Take(std::size_t size);
    static void Give(void* frame, std::size_t size) noexcept;

private:
    // One list of spare frames per frame size; a game has a handful of routine kinds.
    static std::vector<std::pair<std::size_t, std::vector<void*>>>& Spares();
};

}  // namespace eng

#pragma once

#include <cstddef>

namespace eng::detail {

// Bullet's allocator: free lists by power-of-two size class, so that a block Bullet frees (a
// pair's child algorithms and manifold array, a broadphase node or proxy, a shape, a collision
// object) is handed out again to its next request of that class. Pairs forming and parting and
// pooled colliders switching on and off then reach the system heap only when Bullet holds more
// at once than it ever did; the lists keep at most that peak (or what a load reserved), class
// by class, until Release.
// It becomes Bullet's allocator before main (when linked, as PhysicsSystem makes it), so every
// block Bullet frees came from it. Not thread-safe: Bullet runs on the frame's thread.
class BulletHeap {
public:
    // Where new blocks come from: a malloc whose blocks std::free takes back (malloc itself by
    // default). A benchmark passes a counting one to see what Bullet takes from the system heap.
    using Upstream = void* (*)(std::size_t bytes);

    static void SetUpstream(Upstream upstream);
    // Bullet's allocation hooks: `alignment` is a power of two; a null block is ignored.
    static void* Allocate(std::size_t bytes, int alignment);
    static void Free(void* block);
    // Grows the free list of the class of `bytes` to at least `count` blocks, for room that play
    // will ask for when a load knows it and may take its time.
    static void Reserve(std::size_t bytes, int count);
    // Gives the free blocks back to the system heap: at the end of a run, when Bullet's worlds
    // are gone. Blocks still in use stay valid.
    static void Release();
};

}  // namespace eng::detail

#pragma once

// Counts every heap allocation of the benchmark binary that includes it (one source a binary:
// it replaces the global allocation functions), and those that Bullet's blocks take from the
// system heap through the engine's allocator for Bullet, which reuses the blocks Bullet frees.
#include <cstdlib>
#include <new>

#include "engine/physics/detail/BulletHeap.h"

namespace bench {

class HeapCounter {
public:
    static long long Allocations() { return s_allocations; }
    static long long BulletAllocations() { return s_bulletAllocations; }
    // Counts the blocks the engine's allocator for Bullet takes from the system heap from now on.
    static void CountBullet() { eng::detail::BulletHeap::SetUpstream(BulletAlloc); }

    static void* Allocate(std::size_t size) {
        ++s_allocations;
        // A zero-byte request becomes one byte, because malloc(0) may return null, which would be
        // taken here for exhaustion.
        if (void* memory = std::malloc(size == 0 ? 1 : size))
            return memory;
        throw std::bad_alloc();
    }
    static void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
        ++s_allocations;
        const auto align = static_cast<std::size_t>(alignment);
        // The size is rounded up to a multiple of the alignment, as aligned_alloc traditionally
        // requires: 40 bytes at alignment 32 give 71 / 32 * 32 = 64.
        if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
            return memory;
        throw std::bad_alloc();
    }

private:
    // Calls malloc directly, so Bullet's blocks stay out of s_allocations; failure returns null
    // instead of throwing.
    static void* BulletAlloc(size_t size) {
        ++s_bulletAllocations;
        return std::malloc(size);
    }

    static inline long long s_allocations = 0;
    static inline long long s_bulletAllocations = 0;
};

}  // namespace bench

void* operator new(std::size_t size) {
    return bench::HeapCounter::Allocate(size);
}
void* operator new[](std::size_t size) {
    return bench::HeapCounter::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench::HeapCounter::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::HeapCounter::AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
// Memory from aligned_alloc is released by plain free, so the alignment can be ignored.
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

#include "engine/physics/detail/BulletHeap.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace eng::detail {
namespace {

// Before every block; its size keeps the block aligned as Bullet's vectors need.
struct alignas(16) Header {
    Header* next;        // the class's next free block, while this one is free
    uint32_t sizeClass;  // LARGE for a block handed straight back to the system heap
    uint32_t offset;     // from the start of the system heap's block to this header
};

constexpr std::size_t SMALLEST_BYTES = 16;
constexpr int CLASSES = 17;  // 16 bytes to 1 MiB: Bullet's pair cache grows past it but rarely
constexpr uint32_t LARGE = CLASSES;

void* SystemMalloc(std::size_t bytes) {
    return std::malloc(bytes);
}

// Trivially destructible: Bullet's objects that outlive main's end still free through it.
struct State {
    BulletHeap::Upstream upstream = SystemMalloc;
    Header* free[CLASSES] = {};
    int freeCount[CLASSES] = {};
};
constinit State s_state;

constexpr std::size_t ClassBytes(uint32_t sizeClass) {
    return SMALLEST_BYTES << sizeClass;
}

uint32_t ClassOf(std::size_t bytes) {
    return static_cast<uint32_t>(std::bit_width(std::max(bytes, SMALLEST_BYTES) - 1) -
                                 std::bit_width(SMALLEST_BYTES - 1));
}

void* Carve(std::size_t bytes, std::size_t alignment, uint32_t sizeClass) {
    // The system heap may align less than Bullet asks for: the slack lets the block start at any
    // multiple of `alignment` past the header.
    char* raw = static_cast<char*>(s_state.upstream(sizeof(Header) + bytes + alignment - 1));
    if (!raw)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t user = (start + sizeof(Header) + alignment - 1) & ~(alignment - 1);
    auto* header = reinterpret_cast<Header*>(user) - 1;
    header->next = nullptr;
    header->sizeClass = sizeClass;
    header->offset = static_cast<uint32_t>(reinterpret_cast<std::uintptr_t>(header) - start);
    return header + 1;
}

void GiveBack(Header* header) {
    std::free(reinterpret_cast<char*>(header) - header->offset);
}

// Before main, so before Bullet's first allocation: no block it frees comes from another allocator.
struct Installer {
    Installer() { btAlignedAllocSetCustomAligned(&BulletHeap::Allocate, &BulletHeap::Free); }
};
const Installer s_installer;

}  // namespace

void BulletHeap::SetUpstream(Upstream upstream) {
    s_state.upstream = upstream ? upstream : SystemMalloc;
}

void* BulletHeap::Allocate(std::size_t bytes, int alignment) {
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), alignof(Header));
    if (align > alignof(Header) || bytes > ClassBytes(CLASSES - 1))
        return Carve(bytes, align, LARGE);
    const uint32_t sizeClass = ClassOf(bytes);
    Header* header = s_state.free[sizeClass];
    if (!header)
        return Carve(ClassBytes(sizeClass), align, sizeClass);
    s_state.free[sizeClass] = header->next;
    --s_state.freeCount[sizeClass];
    ASAN_UNPOISON_MEMORY_REGION(header + 1, ClassBytes(sizeClass));
    return header + 1;
}

void BulletHeap::Free(void* block) {
    if (!block)
        return;
    Header* header = static_cast<Header*>(block) - 1;
    if (header->sizeClass == LARGE) {
        GiveBack(header);
        return;
    }
    // Poisoned while free, so that the sanitiser still sees a use after Bullet freed it.
    ASAN_POISON_MEMORY_REGION(block, ClassBytes(header->sizeClass));
    header->next = s_state.free[header->sizeClass];
    s_state.free[header->sizeClass] = header;
    ++s_state.freeCount[header->sizeClass];
}

void BulletHeap::Reserve(std::size_t bytes, int count) {
    if (bytes > ClassBytes(CLASSES - 1))
        return;
    const uint32_t sizeClass = ClassOf(bytes);
    while (s_state.freeCount[sizeClass] < count) {
        void* block = Carve(ClassBytes(sizeClass), alignof(Header), sizeClass);
        if (!block)
            return;
        Free(block);
    }
}

void BulletHeap::Release() {
    for (uint32_t sizeClass = 0; sizeClass < CLASSES; ++sizeClass) {
        while (Header* header = s_state.free[sizeClass]) {
            s_state.free[sizeClass] = header->next;
            ASAN_UNPOISON_MEMORY_REGION(header + 1, ClassBytes(sizeClass));
            GiveBack(header);
        }
        s_state.freeCount[sizeClass] = 0;
    }
}

}  // namespace eng::detail

#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// Keeps the blocks given back to it, by size, and hands them out again: a container that has
// grown once allocates nothing more while its elements come and go in play. Not thread-safe.
// The blocks still out when the pool is destroyed are the caller's fault; those given back are freed.
class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    // A block of at least `bytes`, aligned for any fundamental type.
    void* Allocate(std::size_t bytes);
    // Gives back a block from Allocate with the same `bytes`.
    void Deallocate(void* block, std::size_t bytes) noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        std::size_t bytes;
        FreeBlock* free;
    };
    static std::size_t Rounded(std::size_t bytes);
    SizeClass& ClassOf(std::size_t bytes);

    std::vector<SizeClass> _classes;  // few: a node size and a handful of bucket-array sizes
};

}  // namespace eng

#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/core/detail/BlockPool.h"

namespace eng {

// A standard allocator drawing on a BlockPool that outlives every container using it.
template <class T>
class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator(BlockPool& pool) noexcept : _pool(&pool) {}  // NOLINT: containers take the pool
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) noexcept : _pool(other._pool) {}

    T* allocate(std::size_t count) { return static_cast<T*>(_pool->Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { _pool->Deallocate(block, count * sizeof(T)); }

    friend bool operator==(const PoolAllocator& a, const PoolAllocator& b) noexcept {
        return a._pool == b._pool;
    }

private:
    template <class U>
    friend class PoolAllocator;
    BlockPool* _pool;
};

template <class Key, class Value, class Hash = std::hash<Key>>
using PooledHashMap =
    std::unordered_map<Key, Value, Hash, std::equal_to<Key>, PoolAllocator<std::pair<const Key, Value>>>;

}  // namespace eng

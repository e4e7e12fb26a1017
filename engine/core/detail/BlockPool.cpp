#include "engine/core/detail/BlockPool.h"

#include <new>

namespace eng {

BlockPool::~BlockPool() {
    for (SizeClass& sizeClass : _classes) {
        while (FreeBlock* block = sizeClass.free) {
            sizeClass.free = block->next;
            ::operator delete(block);
        }
    }
}

std::size_t BlockPool::Rounded(std::size_t bytes) {
    return bytes < sizeof(FreeBlock) ? sizeof(FreeBlock) : bytes;
}

BlockPool::SizeClass& BlockPool::ClassOf(std::size_t bytes) {
    for (SizeClass& sizeClass : _classes) {
        if (sizeClass.bytes == bytes)
            return sizeClass;
    }
    return _classes.emplace_back(SizeClass{bytes, nullptr});
}

void* BlockPool::Allocate(std::size_t bytes) {
    bytes = Rounded(bytes);
    SizeClass& sizeClass = ClassOf(bytes);
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    return ::operator new(bytes);
}

void BlockPool::Deallocate(void* block, std::size_t bytes) noexcept {
    bytes = Rounded(bytes);
    for (SizeClass& sizeClass : _classes) {
        if (sizeClass.bytes == bytes) {
            sizeClass.free = new (block) FreeBlock{sizeClass.free};
            return;
        }
    }
    ::operator delete(block);  // a size never handed out; cannot happen with a matching Allocate
}

}  // namespace eng

#pragma once

#include "engine/core/detail/BlockPool.h"

namespace eng::detail {

// Where the physics worlds keep the blocks of their bookkeeping (the body lookup's nodes and
// buckets, the watched nodes' pieces): a world gives all of them back when it ends, and the next
// scene's world takes them again, so that a match reaching the peak of the one before allocates
// nothing for it. It lasts as long as the program and holds no more than the busiest world used.
class PhysicsBlocks {
public:
    PhysicsBlocks() = delete;

    static BlockPool& Pool();
};

}  // namespace eng::detail

#include "engine/physics/detail/PhysicsBlocks.h"

namespace eng::detail {

BlockPool& PhysicsBlocks::Pool() {
    // Never destroyed: a world held by a static may end after it at exit.
    static BlockPool* const pool = new BlockPool;
    return *pool;
}

}  // namespace eng::detail

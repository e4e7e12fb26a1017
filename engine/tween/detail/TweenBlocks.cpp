#include "engine/tween/detail/TweenBlocks.h"

namespace eng {

BlockPool& TweenBlocks::Pool() {
    // Never destroyed: handles held by statics may be released after it at exit.
    static BlockPool* const pool = new BlockPool;
    return *pool;
}

}  // namespace eng

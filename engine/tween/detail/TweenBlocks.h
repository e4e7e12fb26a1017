#pragma once

#include <memory>
#include <utility>

#include "engine/core/detail/BlockPool.h"
#include "engine/core/detail/PoolAllocator.h"

namespace eng {

// Where tweens' states and targets live: the blocks of tweens that have ended are handed to the
// next ones, so that a tween started in a frame of play allocates nothing once as many have
// played at once before. It lasts as long as the program: a handle, a weak pointer to a state,
// may outlive every engine run.
class TweenBlocks {
public:
    TweenBlocks() = delete;

    static BlockPool& Pool();

    // A shared state whose object and counts take one block of the pool.
    template <class State, class... Args>
    static std::shared_ptr<State> MakeState(Args&&... args) {
        return std::allocate_shared<State>(PoolAllocator<State>(Pool()), std::forward<Args>(args)...);
    }
};

}  // namespace eng

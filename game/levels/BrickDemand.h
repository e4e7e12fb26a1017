#pragma once

#include "game/levels/LevelFile.h"

namespace game {

// How many bricks a level can have out of its brick pool at once, from its timer, creators and
// characters (assets/levels/README.md gives the rule): the pool should make that many up
// front, or it grows in the middle of a match.
class BrickDemand {
public:
    // A character collects at most this share of the bricks of its colour laid in a match...
    static constexpr int COLLECTED_SHARE_DIVISOR = 3;
    // ...and at most one brick in this many seconds of the match. The r-th tallest of these
    // reaches is taken at 1/r: hits keep the stacks from peaking together.
    static constexpr float SECONDS_PER_COLLECTED_BRICK = 2.0f;

    static int Estimate(const LevelFile& level);
};

}  // namespace game

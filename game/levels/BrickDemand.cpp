#include "game/levels/BrickDemand.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/levels/ArenaKit.h"

namespace game {

int BrickDemand::Estimate(const LevelFile& level) {
    const size_t identityCount = level.identities.size();
    std::vector<double> laidOf(identityCount, 0.0);  // bricks laid in a match, by identity
    double laid = 0.0;
    for (const LevelFile::Creator& creator : level.creators) {
        // A pile is its range's top only on an exact draw; creators that run before the start
        // tap lay more, behind the start screen, which no timer bounds.
        const double piles = creator.repeating || creator.kind == LevelFile::CreatorKind::Random
                                 ? std::ceil(level.matchSeconds / creator.periodSeconds)
                                 : 1.0;
        const double bricks = piles * std::floor(creator.pileSize.y);
        laid += bricks;
        if (creator.kind == LevelFile::CreatorKind::Random) {
            for (const int identity : creator.identities)
                laidOf.at(static_cast<size_t>(identity)) +=
                    bricks / static_cast<double>(creator.identities.size());
        } else {
            for (double& share : laidOf)
                share += bricks / static_cast<double>(identityCount);
        }
    }
    std::vector<int> characters{level.player.identity};
    for (const LevelFile::Rival& rival : level.rivals)
        characters.push_back(rival.identity);
    const int stackLimit = ArenaKit::Settings{}.positionCount - 1;
    const int byTime = static_cast<int>(level.matchSeconds / SECONDS_PER_COLLECTED_BRICK);
    std::vector<int> most;  // the columns each character could reach
    for (const int identity : characters) {
        const int bySupply =
            static_cast<int>(laidOf.at(static_cast<size_t>(identity)) / COLLECTED_SHARE_DIVISOR);
        most.push_back(std::min({stackLimit, bySupply, byTime}));
    }
    // Hits keep the stacks from peaking together: the r-th tallest holds 1/r of its reach.
    std::sort(most.begin(), most.end(), std::greater<>());
    double demand = laid;
    for (size_t rank = 1; rank <= most.size(); ++rank) {
        const int n = most[rank - 1] / static_cast<int>(rank);
        // A collected brick goes back to the pool; its column of n bricks comes out of it.
        demand += n * (n + 1) / 2.0 - n;
    }
    // Past the level's ceiling the creators skip their turns instead of taking more bricks.
    return std::min(static_cast<int>(std::ceil(demand)), level.maxBricksInPlay);
}

}  // namespace game

/*
 * Adds up the bricks of the columns passed to AddBrickLineHead, then looks for the staircase size
 * that fits the sum. GetNearestValue needs the table that Calculator fills at creation; with an
 * empty table its loop does not run and it returns 0.
 */
#include "game/bricks/ReformationCalculator.h"

#include <cstdlib>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "game/bricks/BrickLineHead.h"
#include "game/foundation/DebugHelper.h"

namespace game {

void ReformationCalculator::AddBrickLineHead(const BrickLineHead& brickLineHead) {
    _tempTotalBrickCount += brickLineHead.BrickCount();
}

int ReformationCalculator::GetNearestValue() {
    eng::Log::Error("TOTAL COUNT :" + std::to_string(_tempTotalBrickCount));
    const auto& table = _brickCountAndTotalBrickCount;
    for (int i = 1; i < static_cast<int>(table.size()); ++i) {
        // The walk reads two keys ahead; past the last key the lookup fails.
        if (!table.contains(i + 2)) {
            eng::Log::Error("THIS IS ERROR : " + std::to_string(i));
            throw eng::IndexOutOfRangeError("no staircase of " + std::to_string(i + 2) +
                                            " columns in the table");
        }
        const int t = _tempTotalBrickCount;
        const int d0 = std::abs(table.at(i) - t);
        const int d1 = std::abs(table.at(i + 1) - t);
        const int d2 = std::abs(table.at(i + 2) - t);
        // The middle of three neighbouring totals must be strictly nearest. A sum of 7 against 3,
        // 6, 10 gives distances 4, 1, 3 and returns 3 columns; a sum of 8 is 2 away from both 6
        // and 10, so no step matches and the walk runs on to the throw.
        if (d1 < d0 && d1 < d2) {
            _tempTotalBrickCount = 0;
            eng::Log::Error("VALUE OF KEY : " + std::to_string(table.at(i + 1)));
            return i + 1;
        }
    }
    return 0;
}

void ReformationCalculator::OnCreate() {
    Calculator();
}

void ReformationCalculator::Calculator() {
    int value = 1;
    for (int k = 1; k <= TABLE_SIZE; ++k) {
        _brickCountAndTotalBrickCount[k] = value;
        DebugHelper::LogYellow(std::to_string(value));
        // The next staircase has one more column, of k + 1 bricks: 1, 3, 6, 10.
        value += k + 1;
    }
}

}  // namespace game

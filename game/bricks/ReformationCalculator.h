#pragma once

#include <unordered_map>

#include "game/foundation/BaseComponent.h"

namespace game {

class BrickLineHead;

// Tabulates the brick totals of full staircases (k columns hold k(k + 1)/2 bricks, k = 1..200)
// and finds the staircase whose total is nearest to a running brick count.
class ReformationCalculator : public BaseComponent {
public:
    static constexpr int TABLE_SIZE = 200;

    void AddBrickLineHead(const BrickLineHead& brickLineHead);
    // The column count whose staircase total is nearest to the running total (which is then
    // reset). A total with no strict nearest in 2..199 throws IndexOutOfRangeError after the
    // error line "THIS IS ERROR : 199", keeping the total.
    int GetNearestValue();

    int TempTotalBrickCount() const { return _tempTotalBrickCount; }
    void SetTempTotalBrickCount(int total) { _tempTotalBrickCount = total; }
    const std::unordered_map<int, int>& BrickCountAndTotalBrickCount() const {
        return _brickCountAndTotalBrickCount;
    }

protected:
    void OnCreate() override;

private:
    void Calculator();

    int _tempTotalBrickCount = 0;
    std::unordered_map<int, int> _brickCountAndTotalBrickCount;
};

}  // namespace game

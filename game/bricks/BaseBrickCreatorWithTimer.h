#pragma once

#include "engine/core/Ref.h"
#include "game/bricks/BaseBrickCreator.h"
#include "game/foundation/MinMaxValue.h"

namespace game::Scripts::BaseGameSystemRelatedScripts::Timer {
class Timer;
}

namespace game {

// Puts a pile at its own node, turned like the node, each time its timer ends.
class BaseBrickCreatorWithTimer : public BaseBrickCreator {
public:
    using Timer = Scripts::BaseGameSystemRelatedScripts::Timer::Timer;

    // Scene data.
    void SetTimer(eng::Ref<Timer> spawnTimer) { _timer = std::move(spawnTimer); }
    void SetCreateAtRandomCount(bool randomCount) { _createAtRandomCount = randomCount; }
    // The pile-size range used with createAtRandomCount; nothing else supplies one.
    void SetBrickCount(MinMaxValue range) { _brickCount = range; }

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

protected:
    virtual void OnTimerEnded();
    // 1, or a draw from the pile-size range when createAtRandomCount is set; a range that can
    // give no brick is reported once.
    int PileCount() const;

    eng::Ref<Timer> _timer;
    bool _createAtRandomCount = false;
    MinMaxValue _brickCount;

private:
    mutable bool _reportedEmptyRange = false;
};

}  // namespace game

#include "game/bricks/BaseBrickCreatorWithTimer.h"

#include "engine/core/Log.h"
#include "game/flow/Timer.h"

namespace game {

void BaseBrickCreatorWithTimer::SubscribeEvent() {
    BaseBrickCreator::SubscribeEvent();
    // Through the member pointer the call dispatches to the most-derived OnTimerEnded.
    _timer->onTimerEnded.Add(this, &BaseBrickCreatorWithTimer::OnTimerEnded);
}

void BaseBrickCreatorWithTimer::UnsubscribeEvent() {
    BaseBrickCreator::UnsubscribeEvent();
    _timer->onTimerEnded.Remove(this, &BaseBrickCreatorWithTimer::OnTimerEnded);
}

void BaseBrickCreatorWithTimer::OnTimerEnded() {
    CreateBricks(GetNode().Position(), GetNode().EulerAngles(), PileCount(), true);
}

int BaseBrickCreatorWithTimer::PileCount() const {
    if (!_createAtRandomCount)
        return 1;
    // A draw is truncated, so a range whose top is below 1 only ever makes empty piles.
    if (_brickCount.maxVal < 1.0f && !_reportedEmptyRange) {
        _reportedEmptyRange = true;
        eng::Log::Warning(
            "Brick creator \"" + Name() +
            "\" has createAtRandomCount set without a brickCount range reaching 1: its piles are "
            "empty");
    }
    return _brickCount.RandomInt();
}

}  // namespace game

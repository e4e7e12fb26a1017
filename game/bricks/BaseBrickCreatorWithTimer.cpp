#include "game/bricks/BaseBrickCreatorWithTimer.h"

#include "game/flow/Timer.h"

namespace game {

void BaseBrickCreatorWithTimer::SubscribeEvent() {
    BaseBrickCreator::SubscribeEvent();
    // Through the member pointer the call dispatches to the most-derived OnTimerEnded.
    timer->onTimerEnded.Add(this, &BaseBrickCreatorWithTimer::OnTimerEnded);
}

void BaseBrickCreatorWithTimer::UnsubscribeEvent() {
    BaseBrickCreator::UnsubscribeEvent();
    timer->onTimerEnded.Remove(this, &BaseBrickCreatorWithTimer::OnTimerEnded);
}

void BaseBrickCreatorWithTimer::OnTimerEnded() {
    CreateBricks(GetNode().Position(), GetNode().EulerAngles(), PileCount(), true);
}

int BaseBrickCreatorWithTimer::PileCount() const {
    return createAtRandomCount ? brickCount.RandomInt() : 1;
}

}  // namespace game

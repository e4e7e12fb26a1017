/*
 * Polls the timer and rewrites the label on each update, without checking for a change.
 */
#include "game/flow/TimerText.h"

#include <string>

#include "engine/ui/Text.h"

namespace game {

void TimerText::OnUpdate() {
    _timerLabel->SetText(std::to_string(static_cast<int>(_timer->TimerValue())));
}

}  // namespace game

#include "game/levels/PauseButton.h"

#include "game/levels/MatchPause.h"

namespace game {

void PauseButton::OnClick() {
    UiButton::OnClick();
    if (_pauses)
        _pause->Pause();
    else
        _pause->Resume();
}

}  // namespace game

#pragma once

#include "engine/core/Ref.h"
#include "game/flow/UiButton.h"

namespace game {

class MatchPause;

// Hands its click to the scene's MatchPause: the play screen's pause button pauses the match,
// the pause panel's RESUME resumes it.
class PauseButton : public UiButton {
public:
    // Scene data: the pause, and whether a click pauses (true) or resumes.
    void SetMatchPause(eng::Ref<MatchPause> pause, bool pauses) {
        _pause = std::move(pause);
        _pauses = pauses;
    }

protected:
    void OnClick() override;

private:
    eng::Ref<MatchPause> _pause;
    bool _pauses = true;
};

}  // namespace game

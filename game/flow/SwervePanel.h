#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace game {

class LevelSliderBarController;

// The tap-to-start panel, the one place that starts a match: a press on its collider sets
// GameManager::isGameStarted and hides the panel's container and the level progress bar's.
// Once hidden it cannot be pressed again until the scene loads anew.
class SwervePanel : public BaseComponent {
public:
    // Scene data: the progress bar whose container (its node's parent) the press hides.
    void SetLevelSliderBarController(eng::Ref<LevelSliderBarController> levelSliderBarController) {
        _levelSliderBarController = std::move(levelSliderBarController);
    }

protected:
    // The match starts even if hiding fails: a panel without a parent, or an absent progress
    // bar, throws NullReferenceError after isGameStarted is set.
    void OnPointerDown() override;

private:
    eng::Ref<LevelSliderBarController> _levelSliderBarController;
};

}  // namespace game

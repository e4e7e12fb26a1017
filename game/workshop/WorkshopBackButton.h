#pragma once

#include "game/flow/UiButton.h"

namespace game {

// In the workshop: back to the level the player is on (the stored one, as the start-up scene
// would open it).
class WorkshopBackButton : public UiButton {
protected:
    void OnClick() override;
};

}  // namespace game

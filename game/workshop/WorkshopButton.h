#pragma once

#include "game/flow/UiButton.h"

namespace game {

// On a level's start screen: opens the workshop. The level stays the stored one, so the
// workshop's back button returns to it.
class WorkshopButton : public UiButton {
public:
    static constexpr int WORKSHOP_BUILD_INDEX = 1;

protected:
    void OnClick() override;
};

}  // namespace game

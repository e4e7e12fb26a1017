#include "game/flow/PanelSwitchButton.h"

#include "engine/core/SceneObject.h"

namespace game {

void PanelSwitchButton::OnClick() {
    UiButton::OnClick();
    _panel->SetActive(_show);
}

}  // namespace game

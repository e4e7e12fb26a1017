/*
 * Ties the button's click event to the virtual OnClick, adding and removing the same object and
 * method pair so that the removal matches.
 */
#include "game/flow/UiButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace game {

void UiButton::SubscribeEvent() {
    Button()->onClick.Add(this, &UiButton::OnClick);
}

void UiButton::UnsubscribeEvent() {
    Button()->onClick.Remove(this, &UiButton::OnClick);
}

eng::Ref<eng::Button> UiButton::Button() const {
    // Looked up on first use, then kept; SetButton beforehand avoids the search.
    if (!_button)
        _button = GetSceneObject().GetComponentInChildren<eng::Button>();
    return _button;
}

void UiButton::SetButton(eng::Ref<eng::Button> button) {
    _button = std::move(button);
}

}  // namespace game

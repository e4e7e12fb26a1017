#pragma once

#include "engine/core/Ref.h"
#include "game/flow/UiButton.h"

namespace eng {
class SceneObject;
}

namespace game {

// Shows or hides a panel when clicked: the start screen's gear opens the settings, their done
// button closes them.
class PanelSwitchButton : public UiButton {
public:
    // Scene data: the panel, and whether a click shows it (true) or hides it.
    void SetPanel(eng::Ref<eng::SceneObject> panel, bool show) {
        _panel = std::move(panel);
        _show = show;
    }

protected:
    void OnClick() override;

private:
    eng::Ref<eng::SceneObject> _panel;
    bool _show = true;
};

}  // namespace game

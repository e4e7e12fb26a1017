#include "game/workshop/TapBoostLabel.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/economy/TapManager.h"

namespace game {

void TapBoostLabel::OnUpdate() {
    if (!_tapManager || !_label || _tapManager->factor == _shownFactor)
        return;
    _shownFactor = _tapManager->factor;
    // Text only when the boost starts or ends, not every frame.
    _label->SetText(_shownFactor > 1.0f ? "TAP BOOST x" + std::to_string(static_cast<int>(_shownFactor))
                                        : std::string());
}

}  // namespace game

/*
 * Polls the shortcuts once per update; the size is reread each step, so entries an action appends
 * are checked too.
 */
#include "game/foundation/ShortCutManager.h"

#include "engine/input/InputState.h"

namespace game {

void ShortCutManager::OnUpdate() {
    for (size_t i = 0; i < keycodes.size(); ++i) {
        _shortCutData = keycodes[i];
        if (eng::InputState::GetKeyDown(_shortCutData.keyCode))
            _shortCutData.keyEvent.Invoke();
    }
}

}  // namespace game

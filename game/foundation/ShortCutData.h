#pragma once

#include "engine/core/OwnedEvent.h"
#include "engine/input/Key.h"

namespace game {

class ShortCutManager;

// One keyboard shortcut set in the scene: the key and the actions bound to it.
class ShortCutData {
public:
    eng::Key keyCode = eng::Key::A;
    eng::OwnedEvent<void(), ShortCutManager> keyEvent;
};

}  // namespace game

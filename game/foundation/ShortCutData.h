#pragma once

#include "engine/core/Event.h"
#include "engine/input/Key.h"

namespace game {

// One keyboard shortcut set in the scene: the key and the actions bound to it.
class ShortCutData {
public:
    eng::Key keyCode = eng::Key::A;
    eng::Event<void()> keyEvent;
};

}  // namespace game

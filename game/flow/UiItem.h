#pragma once

#include <string>

#include "game/foundation/BaseComponent.h"

namespace game {

// A UI element that UiManager shows or hides by id ("startScreen", "gamePlayScreen",
// "loseScreen", "winScreen" for the full screens).
class UiItem : public BaseComponent {
public:
    std::string id;
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"

namespace game::Scripts::Player {

// An empty component kept beside the player's real one (Scripts::GameScripts::Player); scenes
// may carry it, nothing refers to it.
class PlayerManager : public eng::Component {};

}  // namespace game::Scripts::Player

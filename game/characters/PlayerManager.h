#pragma once

#include "game/actors/CharacterBase.h"

namespace game::Scripts::GameScripts::Player {

// The player's character component; everything it does comes from CharacterBase.
class PlayerManager : public CharacterBase {};

}  // namespace game::Scripts::GameScripts::Player

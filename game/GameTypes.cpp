#include "game/GameTypes.h"

namespace game {

void RegisterGameTypes(eng::TypeRegistry& /*registry*/) {}

}  // namespace game

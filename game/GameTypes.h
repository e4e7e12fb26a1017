#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The game's one registration list: every game class, in declaration order, so that type
// lookups see the same order the game's own module declares.
void RegisterGameTypes(eng::TypeRegistry& registry);

}  // namespace game

#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The module name under which the game's classes are registered.
inline constexpr const char* GAME_MODULE = "game";

// The game's one registration list: every game class, in declaration order, so that type
// lookups see the order the game's own module declares. Interfaces and base classes come before
// the classes that use them (the registry links only to what it already knows). Registering
// again changes nothing.
void RegisterGameTypes(eng::TypeRegistry& registry);

}  // namespace game

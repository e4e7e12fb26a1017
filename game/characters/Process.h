#pragma once

namespace game {

// A plain class with no members; nothing uses it.
class Process {};

}  // namespace game

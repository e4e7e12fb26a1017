#pragma once

namespace eng {

// The feedback kinds the game asks for: a light tap, a success pattern and a hard knock.
enum class HapticKind { Light, Success, Rigid };

}  // namespace eng

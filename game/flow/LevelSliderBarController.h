#pragma once

#include "game/foundation/BaseComponent.h"

namespace game {

// The level progress bar shown before a match. The swerve panel hides the bar's container when
// the match starts.
class LevelSliderBarController : public BaseComponent {};

}  // namespace game

#pragma once

#include "engine/core/Ref.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class AddButton;
class CoinController;
class CoinUi;
class GridManager;
class IncomeButton;
class MergeButton;
class MergeGridFiller;
class SpeedButton;
class TapManager;

// The parts of the workshop scene that tools, tests and the program reach for.
struct WorkshopScene {
    eng::Ref<CoinUi> coinUi;
    eng::Ref<eng::Text> coinCount;
    eng::Ref<CoinController> diamonds;
    eng::Ref<eng::Text> diamondCount;
    eng::Ref<AddButton> addButton;
    eng::Ref<MergeButton> mergeButton;
    eng::Ref<SpeedButton> speedButton;
    eng::Ref<IncomeButton> incomeButton;
    eng::Ref<GridManager> grid;
    eng::Ref<MergeGridFiller> gridFiller;
    eng::Ref<TapManager> tapManager;
    eng::Ref<eng::Text> tapBoostLabel;
    eng::Ref<eng::Button> backButton;
    eng::Ref<eng::Text> unavailableLabel;  // only while the upgrades' asset cannot be loaded
};

}  // namespace game

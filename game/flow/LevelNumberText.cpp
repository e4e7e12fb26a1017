/*
 * Fills the level label once at start, after the level manager has loaded its number at creation.
 */
#include "game/flow/LevelNumberText.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/GlobalReferences.h"

namespace game {

void LevelNumberText::OnStart() {
    _label->SetText("LEVEL " + std::to_string(GlobalReferences::Instance().levelManager->FakeLevelNum()));
}

}  // namespace game

#include "game/settings/SettingsKeeper.h"

#include "engine/input/InputState.h"
#include "game/settings/PlayerSettings.h"

namespace game {

void SettingsKeeper::OnCreate() {
    PlayerSettings::Apply();
}

void SettingsKeeper::OnUpdate() {
    if (eng::InputState::GetKeyDown(eng::Key::M))
        PlayerSettings::Toggle(PlayerSettings::Setting::Sound);
}

}  // namespace game

#pragma once

#include <string>

#include "engine/core/RunEvent.h"

namespace game {

// The player's own settings, sound and vibration, kept in the preference store (1 on, 0 off;
// both on until the player turns them off) and applied to the engine's audio system and haptics.
// The settings panels' toggles and the M key change the same stored values.
class PlayerSettings {
public:
    enum class Setting { Sound, Vibration };

    static constexpr const char* SOUND_KEY = "SoundOn";
    static constexpr const char* VIBRATION_KEY = "VibrationOn";

    // Raised after each change, with the setting's name ("sound", "vibration") and its new value.
    static inline eng::RunEvent<void(const std::string&, bool)> onChanged;

    static const char* Name(Setting setting);
    static bool IsOn(Setting setting);
    // Stores, applies and announces the value. A store that cannot be written keeps its old
    // value on disk: the warning says so, and the value still holds for this run.
    static void Set(Setting setting, bool on);
    static void Toggle(Setting setting) { Set(setting, !IsOn(setting)); }
    // Makes the engine play as the stored values say; each scene does it as it is created.
    static void Apply();
};

}  // namespace game

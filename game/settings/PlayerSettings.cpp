#include "game/settings/PlayerSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/PreferenceStore.h"

namespace game {

namespace {

const char* KeyOf(PlayerSettings::Setting setting) {
    return setting == PlayerSettings::Setting::Sound ? PlayerSettings::SOUND_KEY
                                                     : PlayerSettings::VIBRATION_KEY;
}

// What this run holds when the store could not take a change; reset with the engine.
struct Unstored {
    int sound = -1;  // -1: what the store says
    int vibration = -1;
};

int& UnstoredOf(PlayerSettings::Setting setting) {
    Unstored& unstored = eng::RunState::Get<Unstored>();
    return setting == PlayerSettings::Setting::Sound ? unstored.sound : unstored.vibration;
}

void ApplyOne(PlayerSettings::Setting setting, bool on) {
    if (setting == PlayerSettings::Setting::Sound)
        eng::Engine::System<eng::AudioSystem>().SetMuted(!on);
    else
        eng::Haptics::SetEnabled(on);
}

}  // namespace

const char* PlayerSettings::Name(Setting setting) {
    return setting == Setting::Sound ? "sound" : "vibration";
}

bool PlayerSettings::IsOn(Setting setting) {
    const int unstored = UnstoredOf(setting);
    if (unstored >= 0)
        return unstored != 0;
    return eng::PreferenceStore::GetInt(KeyOf(setting), 1) != 0;
}

void PlayerSettings::Set(Setting setting, bool on) {
    try {
        eng::PreferenceStore::SetInt(KeyOf(setting), on ? 1 : 0);
        UnstoredOf(setting) = -1;
    } catch (const eng::PreferenceError& error) {
        eng::Log::Warning(std::string("The ") + Name(setting) +
                          " setting holds for this run only: " + error.what());
        UnstoredOf(setting) = on ? 1 : 0;
    }
    ApplyOne(setting, on);
    onChanged.Invoke(Name(setting), on);
}

void PlayerSettings::Apply() {
    for (const Setting setting : {Setting::Sound, Setting::Vibration})
        ApplyOne(setting, IsOn(setting));
}

}  // namespace game

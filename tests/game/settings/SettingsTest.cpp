// The player's settings by touch: the start screen's gear opens the sound and vibration switches,
// the play screen's pause button holds the match with the same switches beside RESUME. The
// settings are kept in the preference store and the M key is the sound switch.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bricks/WinLoseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/MatchPause.h"
#include "game/settings/PlayerSettings.h"
#include "game/settings/SettingToggle.h"
#include "tests/support/HeadlessTest.h"

namespace {

using Setting = game::PlayerSettings::Setting;

class SettingsTest : public test::HeadlessTest {
protected:
    void Load() {
        eng::SceneManager::SetBuildList(
            game::LevelBuilder::BuildList(game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()),
                                          [this](const game::LevelScene& built) { level = built; }));
        eng::SceneManager::LoadSceneImmediate(game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
        Frames(2);
    }

    // A press and release on the middle of the button, as a finger would.
    static void Tap(const eng::Ref<eng::Button>& button) {
        ASSERT_TRUE(button && button->GetSceneObject().ActiveInHierarchy());
        const eng::Rect rect = button->GetComponent<eng::RectTransform>()->ScreenRect();
        auto script = std::make_unique<eng::ScriptedInput>();
        script->TouchPress(eng::ScriptedInput::At::Frame(0), 0, (rect.min + rect.max) * 0.5f)
            .TouchRelease(eng::ScriptedInput::At::Frame(1), 0);
        eng::InputState::SetSource(std::move(script));
        Frames(3);
    }
    static void PressKey(eng::Key key) {
        auto script = std::make_unique<eng::ScriptedInput>();
        script->KeyPress(eng::ScriptedInput::At::Frame(0), key);
        eng::InputState::SetSource(std::move(script));
        Frames(2);
    }
    eng::Ref<eng::Button> ToggleButton(size_t index) const {
        return level.ui.settings.toggles.at(index)->GetComponent<eng::Button>();
    }
    std::string Shown(size_t index) const {
        return level.ui.settings.toggles.at(index)
            ->GetSceneObject()
            .GetNode()
            .GetChild(1)
            .Owner()
            .GetComponent<eng::Text>()
            ->GetText();
    }
    static bool Muted() { return eng::Engine::System<eng::AudioSystem>().Muted(); }

    game::LevelScene level;
};

TEST_F(SettingsTest, TheGearsSwitchesSilenceTheGameAndSurviveARestart) {
    Load();
    EXPECT_FALSE(Muted());
    EXPECT_TRUE(eng::Haptics::Enabled());
    EXPECT_FALSE(level.ui.settings.settingsPanel->ActiveSelf());
    Tap(level.ui.settings.gearButton);
    ASSERT_TRUE(level.ui.settings.settingsPanel->ActiveSelf());
    EXPECT_EQ(Shown(0), "ON");
    Tap(ToggleButton(0));
    Tap(ToggleButton(1));
    EXPECT_EQ(Shown(0), "OFF");
    EXPECT_EQ(Shown(1), "OFF");
    EXPECT_TRUE(Muted());
    EXPECT_FALSE(eng::Haptics::Enabled());
    Tap(level.ui.settings.doneButton);
    EXPECT_FALSE(level.ui.settings.settingsPanel->ActiveSelf());
    EXPECT_FALSE(level.gameManager->isGameStarted) << "the gear's taps must not start the match";

    // A restart: a new run reads the stored settings back before anything plays.
    eng::Engine::Reset();
    eng::PreferenceStore::Close();
    EXPECT_FALSE(Muted());
    Load();
    EXPECT_TRUE(Muted());
    EXPECT_FALSE(eng::Haptics::Enabled());
    Tap(level.ui.settings.gearButton);
    EXPECT_EQ(Shown(0), "OFF");
    eng::Haptics::ClearRecorded();
    eng::Haptics::Play(eng::HapticKind::Rigid);
    EXPECT_TRUE(eng::Haptics::Recorded().empty());

    // M is the sound switch: the open panel's switch and the store follow it.
    PressKey(eng::Key::M);
    EXPECT_FALSE(Muted());
    EXPECT_EQ(Shown(0), "ON");
    EXPECT_EQ(eng::PreferenceStore::GetInt(game::PlayerSettings::SOUND_KEY), 1);
    EXPECT_EQ(eng::PreferenceStore::GetInt(game::PlayerSettings::VIBRATION_KEY), 0);
}

TEST_F(SettingsTest, APauseHoldsTheMatchClockAndNothingIsDecidedUntilResume) {
    Load();
    const game::SettingsUi& settings = level.ui.settings;
    settings.matchPause->Pause();
    EXPECT_FALSE(settings.matchPause->Paused()) << "no pause before the match starts";
    Tap(level.ui.startPanel);
    ASSERT_TRUE(level.gameManager->isGameStarted);
    // The last tenth of a second of the match, then the pause.
    level.matchTimer->SetTimerValue(0.1f);
    Tap(settings.pauseButton);
    ASSERT_TRUE(settings.matchPause->Paused());
    EXPECT_TRUE(settings.pausePanel->ActiveSelf());
    const float left = level.matchTimer->TimerValue();
    Frames(600);
    EXPECT_EQ(level.matchTimer->TimerValue(), left);
    EXPECT_FALSE(level.ui.winLoseManager->IsDecided());
    Tap(ToggleButton(2));
    EXPECT_TRUE(Muted()) << "the pause panel's switch is the same sound setting";
    Tap(settings.resumeButton);
    EXPECT_FALSE(settings.pausePanel->ActiveSelf());
    Frames(12);
    EXPECT_TRUE(level.ui.winLoseManager->IsDecided());
    settings.matchPause->Pause();
    EXPECT_FALSE(settings.matchPause->Paused()) << "no pause once decided";
}

TEST_F(SettingsTest, TheApplicationInTheBackgroundPausesTheMatchUntilThePlayerResumes) {
    Load();
    const game::SettingsUi& settings = level.ui.settings;
    eng::Application::Pause(true);
    eng::Application::Pause(false);
    EXPECT_FALSE(settings.matchPause->Paused()) << "nothing to pause before the match starts";
    Tap(level.ui.startPanel);
    ASSERT_TRUE(level.gameManager->isGameStarted);
    eng::Application::Pause(true);
    ASSERT_TRUE(settings.matchPause->Paused());
    eng::Application::Pause(false);
    const float left = level.matchTimer->TimerValue();
    Frames(60);
    EXPECT_TRUE(settings.pausePanel->ActiveSelf()) << "back from the background, the match waits for RESUME";
    EXPECT_EQ(level.matchTimer->TimerValue(), left);
    Tap(settings.resumeButton);
    Frames(60);
    EXPECT_LT(level.matchTimer->TimerValue(), left);
}

}  // namespace

#include "game/levels/SettingsUi.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bricks/WinLoseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PanelSwitchButton.h"
#include "game/flow/UiBuilder.h"
#include "game/levels/MatchPause.h"
#include "game/levels/PauseButton.h"
#include "game/settings/PlayerSettings.h"
#include "game/settings/SettingToggle.h"

namespace game {

namespace {

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 INK{0.02f, 0.025f, 0.05f, 1.0f};
constexpr glm::vec4 DIM{0.05f, 0.06f, 0.1f, 0.55f};
constexpr glm::vec4 CARD{1.0f, 1.0f, 1.0f, 0.96f};
constexpr glm::vec4 PLATE{0.05f, 0.05f, 0.12f, 0.45f};
constexpr glm::vec4 GO_GREEN{0.25f, 0.72f, 0.38f, 1.0f};

constexpr glm::vec2 ICON_PLATE_SIZE{130.0f, 130.0f};
constexpr glm::vec2 CARD_SIZE{860.0f, 860.0f};
constexpr glm::vec2 TRACK_SIZE{240.0f, 110.0f};
constexpr float KNOB_SIZE = 90.0f;

constexpr UiPlacement FULL_SCREEN = UiBuilder::FULL_SCREEN;

// A dark round plate that takes presses, for an icon drawn on it.
eng::Image& IconPlate(eng::Scene& scene, eng::Node& parent, const std::string& name, const UiPlacement& at) {
    eng::Image& plate = UiBuilder::Panel(scene, parent, name, at, PLATE, "RoundedPanel", true);
    plate.GetSceneObject().AddComponent<eng::Button>();
    return plate;
}

// A hidden full-screen dimming with a card in the safe area, its title at the top.
eng::Image& PanelCard(eng::Scene& scene, eng::Node& parent, const std::string& name, const std::string& title,
                      eng::Ref<eng::SceneObject>& panel) {
    eng::Image& dim = UiBuilder::Panel(scene, parent, name, FULL_SCREEN, DIM, true);
    eng::Image& card =
        UiBuilder::Panel(scene, UiBuilder::SafeArea(scene, dim.GetNode()).GetNode(), "Card",
                         {.size = CARD_SIZE, .position = {0, 60}}, CARD, "RoundedPanel", false);
    UiBuilder::Label(scene, card.GetNode(), "Title", {.size = {800, 160}, .position = {0, 300}}, title, 96,
                     INK);
    dim.GetSceneObject().SetActive(false);
    panel = dim.GetSceneObject();
    return card;
}

// A setting's row: its name on the left, its switch on the right.
void ToggleRow(eng::Scene& scene, eng::Node& card, PlayerSettings::Setting setting,
               const std::string& caption, float y, std::vector<eng::Ref<SettingToggle>>& toggles) {
    eng::Text& name = UiBuilder::Label(scene, card, caption + "Label",
                                       {.size = {440, 120}, .position = {-150, y}}, caption, 72, INK);
    name.SetAlignment(eng::Text::Alignment::MiddleLeft);
    eng::Image& track =
        UiBuilder::Panel(scene, card, caption + "Toggle", {.size = TRACK_SIZE, .position = {220, y}}, WHITE,
                         "RoundedPanel", true);
    eng::SceneObject& object = track.GetSceneObject();
    object.AddComponent<eng::Button>();
    eng::Image& knob = UiBuilder::Panel(scene, object.GetNode(), "Knob", {.size = glm::vec2(KNOB_SIZE)},
                                        WHITE, "Circle", false);
    eng::Text& state = UiBuilder::Label(scene, object.GetNode(), "State", {.size = {120, 90}}, "", 44, WHITE);
    SettingToggle& toggle = object.AddComponent<SettingToggle>();
    toggle.id = caption + "Toggle";
    toggle.SetSetting(setting);
    toggle.SetParts(track, knob.GetRectTransform(), state);
    toggles.emplace_back(toggle);
}

void ToggleRows(eng::Scene& scene, eng::Node& card, std::vector<eng::Ref<SettingToggle>>& toggles) {
    ToggleRow(scene, card, PlayerSettings::Setting::Sound, "SOUND", 110, toggles);
    ToggleRow(scene, card, PlayerSettings::Setting::Vibration, "VIBRATION", -60, toggles);
}

}  // namespace

void SettingsUi::AddToStartScreen(eng::Scene& scene, eng::Node& screen, eng::Node& safeRoot) {
    eng::Image& plate = IconPlate(scene, safeRoot, "SettingsButton",
                                  {.anchorMin = {0, 1},
                                   .anchorMax = {0, 1},
                                   .pivot = {0, 1},
                                   .size = ICON_PLATE_SIZE,
                                   .position = {40, -40}});
    UiBuilder::Panel(scene, plate.GetNode(), "Gear", {.size = {96, 96}}, WHITE, "Gear", false);
    gearButton = plate.GetComponent<eng::Button>();

    eng::Image& card = PanelCard(scene, screen, "SettingsPanel", "SETTINGS", settingsPanel);
    ToggleRows(scene, card.GetNode(), toggles);
    eng::Image& done =
        UiBuilder::Panel(scene, card.GetNode(), "DoneButton", {.size = {520, 170}, .position = {0, -280}},
                         GO_GREEN, "RoundedPanel", true);
    done.GetSceneObject().AddComponent<eng::Button>();
    UiBuilder::Label(scene, done.GetNode(), "Caption", FULL_SCREEN, "DONE", 64, WHITE);
    doneButton = done.GetComponent<eng::Button>();

    plate.GetSceneObject().AddComponent<PanelSwitchButton>().SetPanel(settingsPanel, true);
    done.GetSceneObject().AddComponent<PanelSwitchButton>().SetPanel(settingsPanel, false);
}

void SettingsUi::AddToPlayScreen(eng::Scene& scene, eng::Node& safeRoot, eng::Node& canvas) {
    // Under the coin counter at the top right.
    eng::Image& plate = IconPlate(scene, safeRoot, "PauseButton",
                                  {.anchorMin = {1, 1},
                                   .anchorMax = {1, 1},
                                   .pivot = {1, 1},
                                   .size = ICON_PLATE_SIZE,
                                   .position = {-30, -170}});
    for (const float x : {-18.0f, 18.0f})
        UiBuilder::Panel(scene, plate.GetNode(), "Bar", {.size = {22, 64}, .position = {x, 0}}, WHITE);
    pauseButton = plate.GetComponent<eng::Button>();

    eng::Image& card = PanelCard(scene, canvas, "PausePanel", "PAUSED", pausePanel);
    ToggleRows(scene, card.GetNode(), toggles);
    eng::Image& resume =
        UiBuilder::Panel(scene, card.GetNode(), "ResumeButton", {.size = {520, 170}, .position = {0, -280}},
                         GO_GREEN, "RoundedPanel", true);
    resume.GetSceneObject().AddComponent<eng::Button>();
    UiBuilder::Label(scene, resume.GetNode(), "Caption", FULL_SCREEN, "RESUME", 64, WHITE);
    resumeButton = resume.GetComponent<eng::Button>();

    MatchPause& pause = pausePanel->GetNode().Parent()->Owner().AddComponent<MatchPause>();
    pause.SetPanel(pausePanel);
    matchPause = pause;
    plate.GetSceneObject().AddComponent<PauseButton>().SetMatchPause(pause, true);
    resume.GetSceneObject().AddComponent<PauseButton>().SetMatchPause(pause, false);
}

void SettingsUi::SetMatch(eng::Ref<GameManager> gameManager, eng::Ref<WinLoseManager> outcome) const {
    matchPause->SetGameManager(std::move(gameManager));
    matchPause->SetOutcome(std::move(outcome));
}

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class Button;
class Node;
class Scene;
class SceneObject;
}  // namespace eng

namespace game {

class GameManager;
class MatchPause;
class SettingToggle;
class WinLoseManager;

// The level scene's way to the player's settings, all by touch: a gear at the top left of the
// start screen opens the settings panel (sound and vibration switches, DONE); a pause button at
// the top right of the play screen holds the match and opens the pause panel (the same switches,
// RESUME).
class SettingsUi {
public:
    eng::Ref<eng::Button> gearButton;
    eng::Ref<eng::SceneObject> settingsPanel;  // hidden until the gear is pressed
    eng::Ref<eng::Button> doneButton;
    eng::Ref<eng::Button> pauseButton;
    eng::Ref<eng::SceneObject> pausePanel;  // hidden until the match pauses
    eng::Ref<eng::Button> resumeButton;
    eng::Ref<MatchPause> matchPause;
    // Sound, vibration on the settings panel, then sound, vibration on the pause panel.
    std::vector<eng::Ref<SettingToggle>> toggles;

    // `screen` is the start screen (the panel covers it), `safeRoot` its safe area (the gear
    // sits in it). Build after the start panel, so that the gear takes its presses.
    void AddToStartScreen(eng::Scene& scene, eng::Node& screen, eng::Node& safeRoot);
    // The pause button in the play screen's safe area, the pause panel over the whole canvas,
    // and the pause that drives them.
    void AddToPlayScreen(eng::Scene& scene, eng::Node& safeRoot, eng::Node& canvas);
    // The match the pause holds: pausing waits for its start and ends with its outcome.
    void SetMatch(eng::Ref<GameManager> gameManager, eng::Ref<WinLoseManager> outcome) const;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/flow/Timer.h"
#include "game/levels/ArenaKit.h"
#include "game/levels/SettingsUi.h"

namespace eng {
class Button;
class FloatingJoystick;
class Node;
class Scene;
class SceneObject;
class Slider;
class Text;
}  // namespace eng

namespace game {

class BrickManager;
class LeaderBoardManager;
class LeaderBoardMember;
class LevelSliderBarController;
class WinLoseManager;
class SwervePanel;
class UiItem;
class UiManager;

// A level scene's interface, laid out for a portrait phone (1080 x 1920 canvas units, scaled
// by the canvas to the screen):
// - the start screen: the level number, the progress bar, "TAP TO START" and a one-line hint of
//   how to run, over a full-screen start panel whose press also reaches the swerve panel (a
//   trigger just in front of the camera), so one tap starts the match and shows the play
//   screen; a button at the bottom right opens the workshop instead;
// - the play screen: the timer at the top, the leaderboard's rows at the top left, and the
//   joystick's area over the rest of the screen;
// - the win and lose panels (not screens: the outcome activates them over the play screen),
//   with the next and retry buttons.
class LevelUi {
public:
    eng::Ref<UiManager> uiManager;
    std::vector<eng::Ref<UiItem>> screens;  // start, game play, lose, win
    eng::Ref<eng::Button> startPanel;
    eng::Ref<eng::Button> workshopButton;  // on the start screen
    eng::Ref<SwervePanel> swervePanel;
    eng::Ref<eng::SceneObject> levelProgressBar;  // the progress bar's container
    eng::Ref<LevelSliderBarController> levelSliderBar;
    eng::Ref<eng::Slider> slider;
    std::vector<eng::Ref<eng::Text>> levelCountTexts;
    eng::Ref<eng::Text> levelNumberLabel;
    eng::Ref<eng::Text> timerLabel;
    eng::Ref<eng::FloatingJoystick> joystick;
    eng::Ref<eng::SceneObject> leaderBoard;  // its children are the rows, top first
    eng::Ref<eng::SceneObject> winPanel;
    eng::Ref<eng::SceneObject> losePanel;
    eng::Ref<eng::Button> nextButton;
    eng::Ref<eng::Button> retryButton;
    // Inside the safe area, over every screen and panel: for what shows whichever screen is up.
    eng::Ref<eng::SceneObject> overlay;
    std::vector<eng::Ref<LeaderBoardMember>> members;  // in the order the characters were added
    eng::Ref<LeaderBoardManager> leaderBoardManager;   // after AddOutcome
    eng::Ref<WinLoseManager> winLoseManager;           // after AddOutcome
    SettingsUi settings;  // the gear and its panel, the pause button and its panel

    using Timer = Scripts::BaseGameSystemRelatedScripts::Timer::Timer;

    // Fills `scene` (being built) with the interface; `camera` carries the swerve panel and the
    // timer text shows `matchTimer`.
    static LevelUi Build(eng::Scene& scene, eng::Node& camera, eng::Ref<Timer> matchTimer);
    // A leaderboard row (rows start in the order they are added; the player's stands out, a
    // knocked-out character's fades) and a count floating over the character.
    void AddCharacter(eng::Scene& scene, const ArenaKit::Character& character, bool isPlayer);
    // The leaderboard's ranking over the rows added, and the outcome: the win or lose panel.
    void AddOutcome(eng::Scene& scene, eng::Ref<BrickManager> player, eng::Ref<Timer> matchTimer);
};

}  // namespace game

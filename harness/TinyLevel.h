#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/flow/Timer.h"

namespace eng {
class Button;
class Scene;
class SceneObject;
}  // namespace eng

namespace game {

class GameManager;
class GameStateManager;
class LevelManager;
class LevelSliderBarController;
class SwervePanel;
class UiItem;
class UiManager;

// A level built in code rather than from a level file: the scene singletons, the state machine
// with its four screens, the match timer, the tap-to-start panel and the level buttons, with no
// arena. Tests, benchmarks and tools share it, together with a build list around it.
//
// Layout (screen pixels, origin bottom left, on the default 1080 x 1920 screen): the start
// button at START_BUTTON_POINT on the start screen; the next button (win screen) and the retry
// button (lose screen) at NEXT_BUTTON_POINT and RETRY_BUTTON_POINT; anywhere else the pointer
// falls on the swerve panel, a wide collider in front of the main camera.
class TinyLevel {
public:
    using Timer = Scripts::BaseGameSystemRelatedScripts::Timer::Timer;

    struct Settings {
        float matchSeconds = 3.0f;
    };

    static constexpr glm::vec2 START_BUTTON_POINT{540.0f, 960.0f};
    static constexpr glm::vec2 NEXT_BUTTON_POINT{540.0f, 700.0f};
    static constexpr glm::vec2 RETRY_BUTTON_POINT{540.0f, 500.0f};
    static constexpr glm::vec2 SWERVE_PANEL_POINT{540.0f, 1600.0f};

    // The parts of a built level that callers reach for.
    eng::Ref<GameManager> gameManager;
    eng::Ref<Timer> matchTimer;
    eng::Ref<GameStateManager> gameStateManager;
    eng::Ref<LevelManager> levelManager;
    eng::Ref<UiManager> uiManager;
    std::vector<eng::Ref<UiItem>> screens;  // start, game play, lose, win
    eng::Ref<SwervePanel> swervePanel;
    eng::Ref<eng::SceneObject> swerveCanvas;            // the panel's container
    eng::Ref<eng::SceneObject> levelProgressBar;        // the progress bar's container
    eng::Ref<LevelSliderBarController> levelSliderBar;  // four labels and a slider
    eng::Ref<eng::Button> startButton;
    eng::Ref<eng::Button> nextButton;
    eng::Ref<eng::Button> retryButton;

    // Fills `scene` (which is being built) with a level.
    static TinyLevel Build(eng::Scene& scene, const Settings& settings);
    // The start-up scene: one SceneLoader, loading without delay.
    static void BuildStartup(eng::Scene& scene);
    // Index 0 the start-up scene, 1 an empty workshop, then levelCount tiny levels; onBuilt (if
    // given) receives each level as it is built.
    static std::vector<eng::SceneBuilder> BuildList(int levelCount, const Settings& settings,
                                                    std::function<void(const TinyLevel&)> onBuilt = {});
};

}  // namespace game

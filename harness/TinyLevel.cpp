#include "harness/TinyLevel.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSliderBarController.h"
#include "game/flow/NextButton.h"
#include "game/flow/RetryButton.h"
#include "game/flow/SaveAndLoadManager.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/StartButton.h"
#include "game/flow/SwervePanel.h"
#include "game/flow/TimerManager.h"
#include "game/flow/TimerText.h"
#include "game/flow/UiBuilder.h"
#include "game/flow/UiItem.h"
#include "game/flow/UiManager.h"
#include "game/foundation/GlobalReferences.h"
#include "game/types/GameTypes.h"

namespace game {

namespace {

constexpr glm::vec2 BUTTON_SIZE{300.0f, 120.0f};
constexpr int PROGRESS_LABEL_COUNT = 4;
constexpr glm::vec3 SWERVE_PANEL_POSITION{0.0f, 0.0f, 10.0f};  // in front of the camera at the origin
constexpr glm::vec3 SWERVE_PANEL_SIZE{100.0f, 100.0f, 0.1f};   // far wider than the view at that distance
constexpr glm::vec2 SCREEN_CENTRE{eng::Screen::DEFAULT_WIDTH / 2.0f, eng::Screen::DEFAULT_HEIGHT / 2.0f};

// A button centred on a screen point, driving a UiButton of class T.
template <class T>
eng::Button& AddButton(eng::Scene& scene, UiItem& screen, const std::string& name, glm::vec2 point) {
    eng::SceneObject& object = UiBuilder::Element(scene, screen.GetNode(), name,
                                                  {.size = BUTTON_SIZE, .position = point - SCREEN_CENTRE});
    object.AddComponent<eng::Image>();
    eng::Button& button = object.AddComponent<eng::Button>();
    object.AddComponent<T>().id = name;
    return button;
}

}  // namespace

TinyLevel TinyLevel::Build(eng::Scene& scene, const Settings& settings) {
    TinyLevel level;

    eng::SceneObject& references = scene.CreateObject("GlobalReferences");
    GlobalReferences& globalReferences = references.AddComponent<GlobalReferences>();
    scene.CreateObject("TimerManager").AddComponent<TimerManager>();

    eng::SceneObject& timerObject = scene.CreateObject("MatchTimer");
    Timer& matchTimer = timerObject.AddComponent<Timer>();
    matchTimer.SetTimerVariables({.timerValue = settings.matchSeconds, .restartManually = true});
    level.matchTimer = matchTimer;

    eng::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(eng::Camera::MAIN_CAMERA_TAG);
    eng::Camera& camera = cameraObject.AddComponent<eng::Camera>();

    GameManager& gameManager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    gameManager.SetGameTimer(level.matchTimer);
    gameManager.SetCam(camera);
    level.gameManager = gameManager;

    eng::SceneObject& managers = scene.CreateObject("Managers");
    level.levelManager = managers.AddComponent<LevelManager>();
    // The state machine takes its states from the registered classes as it is created.
    RegisterGameTypes(eng::TypeRegistry::Global());
    level.gameStateManager = managers.AddComponent<GameStateManager>();
    managers.AddComponent<SaveAndLoadManager>();

    eng::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<eng::Canvas>();
    scene.CreateObject("EventSystem").AddComponent<eng::EventSystem>();
    eng::Node& canvas = canvasObject.GetNode();

    UiItem& startScreen = UiBuilder::Screen(scene, canvas, "startScreen", true);
    UiItem& gamePlayScreen = UiBuilder::Screen(scene, canvas, "gamePlayScreen", false);
    UiItem& loseScreen = UiBuilder::Screen(scene, canvas, "loseScreen", false);
    UiItem& winScreen = UiBuilder::Screen(scene, canvas, "winScreen", false);
    level.screens = {startScreen, gamePlayScreen, loseScreen, winScreen};
    level.startButton = AddButton<StartButton>(scene, startScreen, "StartButton", START_BUTTON_POINT);
    level.nextButton = AddButton<NextButton>(scene, winScreen, "NextButton", NEXT_BUTTON_POINT);
    level.retryButton = AddButton<RetryButton>(scene, loseScreen, "RetryButton", RETRY_BUTTON_POINT);

    eng::SceneObject& timerLabel = scene.CreateObject("TimerLabel", &gamePlayScreen.GetNode());
    timerLabel.AddComponent<eng::RectTransform>();
    TimerText& timerText = timerLabel.AddComponent<TimerText>();
    timerText.SetTimerLabel(timerLabel.AddComponent<eng::Text>());
    timerText.SetTimer(level.matchTimer);

    UiManager& uiManager = canvasObject.AddComponent<UiManager>();
    uiManager.SetScreens(level.screens);
    level.uiManager = uiManager;

    eng::SceneObject& progressBar = scene.CreateObject("LevelProgressBar", &canvas);
    eng::SceneObject& sliderObject = scene.CreateObject("LevelSlider", &progressBar.GetNode());
    sliderObject.AddComponent<eng::RectTransform>();
    eng::Ref<LevelSliderBarController> sliderBar = sliderObject.AddComponent<LevelSliderBarController>();
    sliderBar->SetSlider(sliderObject.AddComponent<eng::Slider>());
    std::vector<eng::Ref<eng::Text>> labels;
    for (int i = 0; i < PROGRESS_LABEL_COUNT; ++i) {
        eng::SceneObject& label =
            scene.CreateObject("LevelCount" + std::to_string(i), &progressBar.GetNode());
        label.AddComponent<eng::RectTransform>();
        eng::Text& text = label.AddComponent<eng::Text>();
        text.SetRaycastTarget(false);  // the labels lie over the start button
        labels.emplace_back(text);
    }
    sliderBar->SetLevelCountTexts(std::move(labels));
    level.levelSliderBar = sliderBar;
    level.levelProgressBar = progressBar;

    eng::SceneObject& swerveCanvas = scene.CreateObject("SwerveCanvas");
    swerveCanvas.GetNode().SetPosition(SWERVE_PANEL_POSITION);
    eng::SceneObject& panelObject = scene.CreateObject("SwervePanel", &swerveCanvas.GetNode());
    panelObject.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = SWERVE_PANEL_SIZE});
    SwervePanel& swervePanel = panelObject.AddComponent<SwervePanel>();
    swervePanel.SetLevelSliderBarController(sliderBar);
    level.swervePanel = swervePanel;
    level.swerveCanvas = swerveCanvas;
    gameManager.SetSwerveCanvas(level.swerveCanvas);

    globalReferences.levelManager = level.levelManager;
    globalReferences.gameStateManager = level.gameStateManager;
    globalReferences.uiManager = level.uiManager;
    return level;
}

void TinyLevel::BuildStartup(eng::Scene& scene) {
    scene.CreateObject("SceneLoader").AddComponent<SceneLoader>();
}

std::vector<eng::SceneBuilder> TinyLevel::BuildList(int levelCount, const Settings& settings,
                                                    std::function<void(const TinyLevel&)> onBuilt) {
    std::vector<eng::SceneBuilder> builders{{"Startup", &TinyLevel::BuildStartup},
                                            {"Workshop", [](eng::Scene&) {}}};
    for (int i = 0; i < levelCount; ++i) {
        builders.push_back({"Level" + std::to_string(i + 1), [settings, onBuilt](eng::Scene& scene) {
                                const TinyLevel level = Build(scene, settings);
                                if (onBuilt)
                                    onBuilt(level);
                            }});
    }
    return builders;
}

}  // namespace game

#include "game/levels/LevelUi.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LeaderBoardManager.h"
#include "game/bricks/LeaderBoardMember.h"
#include "game/bricks/LeaderBoardRowLook.h"
#include "game/bricks/PlayerBrickCountUi.h"
#include "game/bricks/WinLoseManager.h"
#include "game/flow/LevelNumberText.h"
#include "game/flow/LevelSliderBarController.h"
#include "game/flow/NextButton.h"
#include "game/flow/RetryButton.h"
#include "game/flow/StartPanel.h"
#include "game/flow/SwervePanel.h"
#include "game/flow/TimerText.h"
#include "game/flow/UiBuilder.h"
#include "game/flow/UiItem.h"
#include "game/flow/UiManager.h"
#include "game/levels/ArenaKit.h"
#include "game/workshop/WorkshopButton.h"

namespace game {

namespace {

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 INK{0.02f, 0.025f, 0.05f, 1.0f};
constexpr glm::vec4 CLEAR{1.0f, 1.0f, 1.0f, 0.0f};
constexpr glm::vec4 DIM{0.05f, 0.06f, 0.1f, 0.55f};
constexpr glm::vec4 CARD{1.0f, 1.0f, 1.0f, 0.96f};
constexpr glm::vec4 BAR_BACK{0.82f, 0.84f, 0.9f, 1.0f};
constexpr glm::vec4 BAR_FILL{0.35f, 0.78f, 0.45f, 1.0f};
constexpr glm::vec4 WIN_GREEN{0.25f, 0.72f, 0.38f, 1.0f};
constexpr glm::vec4 LOSE_RED{0.88f, 0.3f, 0.28f, 1.0f};
constexpr glm::vec4 WORKSHOP_BLUE{0.3f, 0.62f, 0.95f, 1.0f};
constexpr glm::vec4 STICK{1.0f, 1.0f, 1.0f, 0.35f};
constexpr glm::vec4 STICK_HANDLE{1.0f, 1.0f, 1.0f, 0.8f};

// Must stay above 1, as the label spacing divides by LABEL_COUNT - 1.
constexpr int LABEL_COUNT = 4;
// Shared by the slider and the label spacing, so that the first and last numbers stand over the
// ends of the track.
constexpr float BAR_WIDTH = 720.0f;

// Narrow enough to leave the timer its room at the top of a 9:19.5 screen.
constexpr glm::vec2 ROW_SIZE{330.0f, 56.0f};
constexpr float ROW_SPACING = 6.0f;
constexpr int MOST_ROWS = 8;
constexpr glm::vec4 ROW_BACK{0.05f, 0.05f, 0.12f, 0.55f};
// Labels over the 3D view: white with a dark rim read over the floor and the sky alike.
constexpr float RIM_WIDTH = 6.0f;  // canvas units
constexpr glm::vec4 RIM{0.02f, 0.025f, 0.05f, 0.85f};
// Above the character's head; the model rises with its stack and carries the count along.
constexpr glm::vec3 COUNT_LOCAL_POSITION{0.0f, 2.0f, 0.0f};
// At this scale the 200 by 90 canvas below measures 2 by 0.9 world units.
constexpr float COUNT_WORLD_PER_UNIT = 0.01f;  // world units per canvas unit
constexpr glm::vec2 COUNT_SIZE{200.0f, 90.0f};

// Just in front of the camera (its near plane is at 0.3) and wider than the view there.
constexpr glm::vec3 SWERVE_PANEL_LOCAL_POSITION{0.0f, 0.0f, 1.0f};
// One unit ahead, a field of view of 110 degrees, the widest ReadCamera accepts, spans 2 * tan(55
// degrees) = 2.86 units along its own axis, so 6 covers it with room to spare.
constexpr glm::vec3 SWERVE_PANEL_SIZE{6.0f, 6.0f, 0.05f};

using Placement = UiPlacement;

constexpr Placement FULL_SCREEN = UiBuilder::FULL_SCREEN;

eng::Text& OverTheView(eng::Text& label) {
    label.SetColor(WHITE);
    label.SetOutline(RIM, RIM_WIDTH);
    return label;
}

// A rounded call-to-action: a coloured plate with its caption, driving a UiButton of class T.
template <class T>
eng::Button& ActionButton(eng::Scene& scene, eng::Node& parent, const std::string& name, const Placement& at,
                          const std::string& caption, glm::vec4 color) {
    // T needs an assignable id, which gets the object's name. The button and T sit on the plate
    // itself, so the whole plate is the target, while the caption is a child stretched over it.
    eng::Image& plate = UiBuilder::Panel(scene, parent, name, at, color, true);
    plate.SetSprite("RoundedPanel");
    eng::SceneObject& object = plate.GetSceneObject();
    eng::Button& button = object.AddComponent<eng::Button>();
    object.AddComponent<T>().id = name;
    UiBuilder::Label(scene, object.GetNode(), "Caption", FULL_SCREEN, caption, 64, WHITE);
    return button;
}

void BuildStartScreen(eng::Scene& scene, UiItem& screen, LevelUi& ui) {
    // Over everything else on the screen, the whole of it: the tap lands here whatever it hits
    // (the labels take no presses).
    eng::Image& panel = UiBuilder::Panel(scene, screen.GetNode(), "StartPanel", FULL_SCREEN, CLEAR, true);
    eng::Button& button = panel.GetSceneObject().AddComponent<eng::Button>();
    button.SetPassesPressToWorld(true);
    panel.GetSceneObject().AddComponent<StartPanel>().id = "StartPanel";
    ui.startPanel = button;

    eng::Node& root = UiBuilder::SafeArea(scene, screen.GetNode()).GetNode();
    ui.levelNumberLabel = OverTheView(UiBuilder::Label(
        scene, root, "LevelNumber",
        {.anchorMin = {0.5f, 1.0f}, .anchorMax = {0.5f, 1.0f}, .size = {800, 140}, .position = {0, -260}},
        "LEVEL 1", 96, INK));
    ui.levelNumberLabel->GetSceneObject().AddComponent<LevelNumberText>().SetLabel(ui.levelNumberLabel);

    // The swerve panel hides this container (the parent of the controller's object).
    eng::SceneObject& bar = UiBuilder::Element(scene, root, "LevelProgressBar",
                                               {.anchorMin = {0.5f, 1.0f},
                                                .anchorMax = {0.5f, 1.0f},
                                                .size = {BAR_WIDTH + 120.0f, 200},
                                                .position = {0, -460}});
    ui.levelProgressBar = bar;
    eng::SceneObject& sliderObject =
        UiBuilder::Panel(scene, bar.GetNode(), "LevelSlider", {.size = {BAR_WIDTH, 28}, .position = {0, -30}},
                         BAR_BACK)
            .GetSceneObject();
    eng::Slider& slider = sliderObject.AddComponent<eng::Slider>();
    eng::Image& fill = UiBuilder::Panel(
        scene, sliderObject.GetNode(), "Fill",
        {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {0, 0.5f}, .size = {0, 0}}, BAR_FILL);
    eng::Image& handle =
        UiBuilder::Panel(scene, sliderObject.GetNode(), "Knob", {.size = {64, 64}}, WIN_GREEN);
    handle.SetSprite("Circle");
    slider.SetFillRect(fill.GetRectTransform());
    slider.SetHandleRect(handle.GetRectTransform());
    ui.slider = slider;
    for (int i = 0; i < LABEL_COUNT; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(LABEL_COUNT - 1);
        ui.levelCountTexts.push_back(
            OverTheView(UiBuilder::Label(scene, bar.GetNode(), "LevelCount" + std::to_string(i),
                                         {.size = {140, 80}, .position = {(along - 0.5f) * BAR_WIDTH, 50}},
                                         std::to_string(i + 1), 64, INK)));
    }
    LevelSliderBarController& controller = sliderObject.AddComponent<LevelSliderBarController>();
    controller.SetLevelCountTexts(ui.levelCountTexts);
    controller.SetSlider(ui.slider);
    ui.levelSliderBar = controller;

    OverTheView(UiBuilder::Label(
        scene, root, "TapToStart",
        {.anchorMin = {0.5f, 0.0f}, .anchorMax = {0.5f, 0.0f}, .size = {900, 140}, .position = {0, 470}},
        "TAP TO START", 84, INK));
    // What the finger does once the match is on: the joystick appears wherever it lands.
    OverTheView(UiBuilder::Label(
        scene, root, "HowToRun",
        {.anchorMin = {0.5f, 0.0f}, .anchorMax = {0.5f, 0.0f}, .size = {900, 80}, .position = {0, 350}},
        "hold and drag to run", 56, INK));

    // After the start panel, so that a press on it opens the workshop instead of starting.
    ui.workshopButton = ActionButton<WorkshopButton>(scene, root, "WorkshopButton",
                                                     {.anchorMin = {1.0f, 0.0f},
                                                      .anchorMax = {1.0f, 0.0f},
                                                      .pivot = {1.0f, 0.0f},
                                                      .size = {380, 150},
                                                      .position = {-40, 120}},
                                                     "WORKSHOP", WORKSHOP_BLUE);
    ui.settings.AddToStartScreen(scene, screen.GetNode(), root);
}

void BuildPlayScreen(eng::Scene& scene, UiItem& screen, LevelUi& ui, eng::Ref<LevelUi::Timer> matchTimer) {
    // First, so that everything after it is drawn over it and hit before it. The thumb may land
    // anywhere on the screen, the safe area's margins included.
    eng::Image& area = UiBuilder::Panel(scene, screen.GetNode(), "JoystickArea", FULL_SCREEN, CLEAR, true);
    eng::Image& background =
        UiBuilder::Panel(scene, area.GetNode(), "Background",
                         {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = {260, 260}}, STICK);
    background.SetSprite("Circle");
    eng::Image& knob =
        UiBuilder::Panel(scene, background.GetNode(), "Handle", {.size = {110, 110}}, STICK_HANDLE);
    knob.SetSprite("Circle");
    eng::FloatingJoystick& joystick = area.GetSceneObject().AddComponent<eng::FloatingJoystick>();
    joystick.SetBackground(background.GetRectTransform());
    joystick.SetHandle(knob.GetRectTransform());
    ui.joystick = joystick;

    eng::Node& root = UiBuilder::SafeArea(scene, screen.GetNode()).GetNode();
    eng::Text& timer = OverTheView(UiBuilder::Label(
        scene, root, "TimerLabel",
        {.anchorMin = {0.5f, 1.0f}, .anchorMax = {0.5f, 1.0f}, .size = {220, 120}, .position = {0, -90}}, "",
        100, INK));
    TimerText& timerText = timer.GetSceneObject().AddComponent<TimerText>();
    timerText.SetTimerLabel(timer);
    timerText.SetTimer(std::move(matchTimer));
    ui.timerLabel = timer;

    eng::SceneObject& board =
        UiBuilder::Element(scene, root, "LeaderBoard",
                           {.anchorMin = {0, 1},
                            .anchorMax = {0, 1},
                            .pivot = {0, 1},
                            .size = {ROW_SIZE.x, ROW_SIZE.y * MOST_ROWS + ROW_SPACING * (MOST_ROWS - 1)},
                            .position = {24, -24}});
    eng::VerticalLayoutGroup& layout = board.AddComponent<eng::VerticalLayoutGroup>();
    layout.spacing = ROW_SPACING;
    layout.childAlignment = eng::VerticalLayoutGroup::Alignment::Left;
    ui.leaderBoard = board;
    ui.settings.AddToPlayScreen(scene, root, *screen.GetNode().Parent());
}

template <class T>
eng::SceneObject& OutcomePanel(eng::Scene& scene, eng::Node& canvas, const std::string& name,
                               const std::string& title, const std::string& caption, glm::vec4 color,
                               eng::Ref<eng::Button>& button) {
    eng::Image& dim = UiBuilder::Panel(scene, canvas, name, FULL_SCREEN, DIM, true);
    eng::Image& card = UiBuilder::Panel(scene, UiBuilder::SafeArea(scene, dim.GetNode()).GetNode(), "Card",
                                        {.size = {860, 760}, .position = {0, 80}}, CARD);
    card.SetSprite("RoundedPanel");
    UiBuilder::Label(scene, card.GetNode(), "Title", {.size = {800, 160}, .position = {0, 220}}, title, 96,
                     color);
    button = ActionButton<T>(scene, card.GetNode(), name == "WinPanel" ? "NextButton" : "RetryButton",
                             {.size = {520, 170}, .position = {0, -200}}, caption, color);
    dim.GetSceneObject().SetActive(false);
    return dim.GetSceneObject();
}

}  // namespace

void LevelUi::AddCharacter(eng::Scene& scene, const ArenaKit::Character& character, bool isPlayer) {
    const PlayerDataSo& identity = *character.brickManager->PlayerDataSo();
    eng::Image& row = UiBuilder::Panel(scene, leaderBoard->GetNode(), "Row" + identity.playerName,
                                       {.size = ROW_SIZE}, ROW_BACK);
    row.SetSprite("RoundedPanel");
    eng::Image& icon = UiBuilder::Panel(
        scene, row.GetNode(), "Icon",
        {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .size = {34, 34}, .position = {32, 0}},
        identity.playerColor);
    icon.SetSprite("Circle");
    eng::Text& text =
        UiBuilder::Label(scene, row.GetNode(), "Count",
                         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-72, 0}, .position = {26, 0}},
                         "0  " + identity.playerName, 36, WHITE);
    text.SetAlignment(eng::Text::Alignment::MiddleLeft);
    LeaderBoardMember& member = row.GetSceneObject().AddComponent<LeaderBoardMember>();
    member.SetBrickManager(character.brickManager);
    member.SetBrickCountText(text);
    member.SetIconOfPlayer(icon);
    members.emplace_back(member);
    LeaderBoardRowLook& look = row.GetSceneObject().AddComponent<LeaderBoardRowLook>();
    look.SetBrickManager(character.brickManager);
    look.SetParts(row, icon, text);
    look.SetIsPlayer(isPlayer);

    // The label reads unmirrored seen along its canvas's +Z: the canvas is turned to face back
    // along the floating object's forward, which the count keeps pointed at the camera.
    // Beside the ragdoll, not on it: the label rises with the model and, at a knock-out, goes
    // with the character instead of flying off with the thrown ragdoll.
    eng::SceneObject& floating = scene.CreateObject("FloatingCount", &character.model->GetNode());
    floating.GetNode().SetLocalPosition(COUNT_LOCAL_POSITION);
    eng::SceneObject& countCanvas = scene.CreateObject("Canvas", &floating.GetNode());
    countCanvas.GetNode().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    countCanvas.GetNode().SetLocalScale(glm::vec3(COUNT_WORLD_PER_UNIT));
    countCanvas.AddComponent<eng::RectTransform>().SetSizeDelta(COUNT_SIZE);
    countCanvas.AddComponent<eng::Canvas>().SetRenderMode(eng::Canvas::RenderMode::WorldSpace);
    eng::Text& count =
        UiBuilder::Label(scene, countCanvas.GetNode(), "Label", FULL_SCREEN, "0", 64, identity.playerColor);
    count.SetOutline(RIM, RIM_WIDTH);
    PlayerBrickCountUi& countUi = floating.AddComponent<PlayerBrickCountUi>();
    countUi.SetBrickCountText(count);
    countUi.SetBrickManager(character.brickManager);
}

// Call it after the last AddCharacter: the members are handed to the leader board manager here,
// and nothing passes on rows that are added later.
void LevelUi::AddOutcome(eng::Scene& scene, eng::Ref<BrickManager> player, eng::Ref<Timer> matchTimer) {
    LeaderBoardManager& board = leaderBoard->AddComponent<LeaderBoardManager>();
    board.SetMembers(members);
    leaderBoardManager = board;
    // Lives on an object of its own outside the canvas, so hiding a screen or a panel does not
    // deactivate it.
    WinLoseManager& outcome = scene.CreateObject("WinLoseManager").AddComponent<WinLoseManager>();
    outcome.SetPlayerBrickManager(std::move(player));
    outcome.SetGameTimer(std::move(matchTimer));
    outcome.SetLeaderBoardManager(board);
    outcome.SetWinPanel(winPanel);
    outcome.SetLosePanel(losePanel);
    winLoseManager = outcome;
}

LevelUi LevelUi::Build(eng::Scene& scene, eng::Node& camera, eng::Ref<Timer> matchTimer) {
    LevelUi ui;
    eng::SceneObject& canvasObject = scene.CreateObject("Canvas");
    eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();
    canvas.SetScaleMode(eng::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution(UiBuilder::REFERENCE_RESOLUTION);
    canvas.SetMatchWidthOrHeight(UiBuilder::MATCH_WIDTH_OR_HEIGHT);
    scene.CreateObject("EventSystem").AddComponent<eng::EventSystem>();
    eng::Node& root = canvasObject.GetNode();

    UiItem& startScreen = UiBuilder::Screen(scene, root, "startScreen", true);
    UiItem& gamePlayScreen = UiBuilder::Screen(scene, root, "gamePlayScreen", false);
    UiItem& loseScreen = UiBuilder::Screen(scene, root, "loseScreen", false);
    UiItem& winScreen = UiBuilder::Screen(scene, root, "winScreen", false);
    ui.screens = {startScreen, gamePlayScreen, loseScreen, winScreen};
    BuildStartScreen(scene, startScreen, ui);
    BuildPlayScreen(scene, gamePlayScreen, ui, std::move(matchTimer));
    ui.winPanel = OutcomePanel<NextButton>(scene, root, "WinPanel", "LEVEL COMPLETE!", "NEXT", WIN_GREEN,
                                           ui.nextButton);
    ui.losePanel = OutcomePanel<RetryButton>(scene, root, "LosePanel", "LEVEL FAILED", "RETRY", LOSE_RED,
                                             ui.retryButton);

    // Last, so what it holds is drawn over the screens and panels.
    ui.overlay = UiBuilder::SafeArea(scene, root);

    UiManager& uiManager = canvasObject.AddComponent<UiManager>();
    uiManager.SetScreens(ui.screens);
    ui.uiManager = uiManager;

    // A trigger on the layer that touches nothing: presses find it, bodies pass through it.
    eng::SceneObject& swerveCanvas = scene.CreateObject("SwerveCanvas", &camera);
    swerveCanvas.GetNode().SetLocalPosition(SWERVE_PANEL_LOCAL_POSITION);
    eng::SceneObject& panelObject = scene.CreateObject("SwervePanel", &swerveCanvas.GetNode());
    panelObject.SetLayer(ArenaKit::INTERACTION_IGNORE_LAYER);
    panelObject.AddComponent<eng::BoxCollider>(
        eng::BoxColliderSettings{.size = SWERVE_PANEL_SIZE, .isTrigger = true});
    SwervePanel& swervePanel = panelObject.AddComponent<SwervePanel>();
    swervePanel.SetLevelSliderBarController(ui.levelSliderBar);
    ui.swervePanel = swervePanel;
    return ui;
}

}  // namespace game

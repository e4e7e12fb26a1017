#include "game/workshop/WorkshopBuilder.h"
#include "game/settings/SettingsKeeper.h"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/AddButton.h"
#include "game/economy/CoinController.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinUi.h"
#include "game/economy/GridElement.h"
#include "game/economy/GridManager.h"
#include "game/economy/MergeButton.h"
#include "game/economy/TapManager.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/flow/UiBuilder.h"
#include "game/workshop/IncomeButton.h"
#include "game/workshop/MergeGridFiller.h"
#include "game/workshop/SpeedButton.h"
#include "game/workshop/TapBoostLabel.h"
#include "game/workshop/WorkshopBackButton.h"

namespace game {

namespace {

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 INK{0.02f, 0.025f, 0.05f, 1.0f};
constexpr glm::vec4 GOLD{0.98f, 0.78f, 0.2f, 1.0f};
constexpr glm::vec4 DIAMOND_BLUE{0.35f, 0.8f, 0.98f, 1.0f};
constexpr glm::vec4 BAR{0.05f, 0.05f, 0.12f, 0.45f};
constexpr glm::vec4 BACK_GREY{0.35f, 0.38f, 0.48f, 1.0f};
constexpr glm::vec4 CELL_COLOR{0.72f, 0.76f, 0.86f, 1.0f};
constexpr glm::vec4 ITEM_COLOR{0.95f, 0.45f, 0.3f, 1.0f};
constexpr glm::vec4 BUTTON_COLORS[] = {
    {0.3f, 0.62f, 0.95f, 1.0f},   // add
    {0.62f, 0.4f, 0.9f, 1.0f},    // merge
    {0.25f, 0.72f, 0.38f, 1.0f},  // speed
    {0.95f, 0.6f, 0.2f, 1.0f},    // income
};
// Two side by side fit the 900 units a 9:19.5 phone with side insets leaves.
constexpr glm::vec2 BUTTON_SIZE{420.0f, 230.0f};

constexpr glm::vec3 CELL_SIZE{1.3f, 0.15f, 1.3f};
constexpr glm::vec3 ITEM_SIZE{0.7f};
constexpr glm::vec3 CAMERA_FROM_GRID{0.0f, 10.0f, -6.0f};
// Where the camera aims, from the grid's middle: nearer than it, so the grid sits above the
// screen's middle and clear of the upgrade buttons, which a tall phone's home bar and larger UI
// scale push up.
constexpr glm::vec3 AIM_FROM_GRID{0.0f, 0.0f, -1.4f};

using Placement = UiPlacement;

constexpr Placement FULL = UiBuilder::FULL_SCREEN;

// A rounded plate with its name, level, cost and icon, driving an upgrade button of kind T.
template <class T>
T& UpgradeButton(eng::Scene& scene, eng::Node& parent, const std::string& name, const std::string& caption,
                 glm::vec2 position, glm::vec4 color) {
    eng::Image& plate = UiBuilder::Panel(scene, parent, name, {.size = BUTTON_SIZE, .position = position},
                                         color, "RoundedPanel", true);
    eng::SceneObject& object = plate.GetSceneObject();
    eng::Node& node = object.GetNode();
    eng::Button& button = object.AddComponent<eng::Button>();
    T& upgrade = object.AddComponent<T>();
    upgrade.id = name;
    upgrade.button = button;
    upgrade.nameOfButton =
        UiBuilder::Label(scene, node, "Name", {.size = {380, 70}, .position = {0, 65}}, caption, 56, WHITE);
    upgrade.levelText =
        UiBuilder::Label(scene, node, "Level", {.size = {380, 50}, .position = {0, 5}}, "", 40, WHITE);
    upgrade.costText =
        UiBuilder::Label(scene, node, "Cost", {.size = {300, 70}, .position = {30, -65}}, "", 56, WHITE);
    upgrade.icon = UiBuilder::Panel(scene, node, "Icon", {.size = {50, 50}, .position = {-150, -65}}, GOLD,
                                    "Circle", false);
    return upgrade;
}

}  // namespace

WorkshopBuilder::WorkshopBuilder() {
    // The order matters: the references below take the cell material from index 0 and the item
    // material from index 1.
    for (const auto& [name, color] : {std::pair{"Cell", CELL_COLOR}, std::pair{"Item", ITEM_COLOR}}) {
        auto material = std::make_unique<eng::Material>();
        material->SetName(name);
        material->SetBaseColor(color);
        _materials.push_back(std::move(material));
    }
    _cellMaterial = *_materials[0];
    _itemMaterial = *_materials[1];
    // The function captures this and reads the material references whenever it runs, so the
    // builder has to stay alive at the same address while the prefab is in use.
    _cell = std::make_unique<eng::Prefab>("Cell", [this](eng::SceneObject& root) {
        root.AddComponent<GridElement>();
        const auto box = [&root](const char* name, glm::vec3 position, glm::vec3 size,
                                 const eng::Ref<eng::Material>& material) -> eng::SceneObject& {
            eng::SceneObject& object = eng::SceneObject::Create(name);
            // Parented before it is placed, so the position and scale that follow are relative to
            // the cell.
            object.GetNode().SetParent(&root.GetNode(), false);
            object.GetNode().SetLocalPosition(position);
            object.GetNode().SetLocalScale(size);
            eng::MeshRenderer& renderer = object.AddComponent<eng::MeshRenderer>();
            renderer.mesh = eng::MeshKind::Cube;
            renderer.SetSharedMaterial(material);
            return object;
        };
        // The tile is lowered by half its height, to -0.075, which puts its top at the cell's own
        // height of 0. The item is raised by half of its 0.7, to 0.35, so it stands on the tile.
        box("Tile", {0.0f, -CELL_SIZE.y * 0.5f, 0.0f}, CELL_SIZE, _cellMaterial);
        // Has to be a direct child with this name, because MergeGridFiller searches only the
        // cell's children for it. It stays hidden until the filler takes the cell.
        box(MergeGridFiller::ITEM_NAME, {0.0f, ITEM_SIZE.y * 0.5f, 0.0f}, ITEM_SIZE, _itemMaterial)
            .SetActive(false);
    });
}

WorkshopBuilder::~WorkshopBuilder() = default;

WorkshopScene WorkshopBuilder::Build(eng::Scene& scene) const {
    WorkshopScene built;
    scene.CreateObject("SettingsKeeper").AddComponent<SettingsKeeper>();
    BuildCamera(scene);
    BuildGrid(scene, built);

    eng::SceneObject& canvasObject = scene.CreateObject("Canvas");
    eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();
    canvas.SetScaleMode(eng::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution(UiBuilder::REFERENCE_RESOLUTION);
    canvas.SetMatchWidthOrHeight(UiBuilder::MATCH_WIDTH_OR_HEIGHT);
    scene.CreateObject("EventSystem").AddComponent<eng::EventSystem>();
    eng::Node& root = UiBuilder::SafeArea(scene, canvasObject.GetNode()).GetNode();

    // The counters: a bar with an icon and its count, top left and top right.
    const Placement topLeft{
        .anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {320, 110}, .position = {30, -40}};
    eng::Image& coinBar = UiBuilder::Panel(scene, root, "CoinCounter", topLeft, BAR, "RoundedPanel", false);
    CoinUi& coinUi = coinBar.GetSceneObject().AddComponent<CoinUi>();
    coinUi.id = "CoinCounter";
    coinUi.coinIcon = UiBuilder::Panel(scene, coinBar.GetNode(), "CoinIcon",
                                       {.size = {70, 70}, .position = {-105, 0}}, GOLD, "Circle", false);
    built.coinCount = UiBuilder::Label(scene, coinBar.GetNode(), "CoinCount",
                                       {.size = {200, 90}, .position = {40, 0}}, "0", 60, WHITE);
    coinUi.SetCoinCount(built.coinCount);
    built.coinUi = coinUi;

    Placement topRight = topLeft;
    topRight.anchorMin = topRight.anchorMax = topRight.pivot = {1, 1};
    topRight.position = {-30, -40};
    eng::Image& diamondBar =
        UiBuilder::Panel(scene, root, "DiamondCounter", topRight, BAR, "RoundedPanel", false);
    CoinController& diamonds = diamondBar.GetSceneObject().AddComponent<CoinController>();
    diamonds.SetDiamondImage(UiBuilder::Panel(scene, diamondBar.GetNode(), "DiamondIcon",
                                              {.size = {70, 70}, .position = {-105, 0}}, DIAMOND_BLUE,
                                              "Circle", false));
    built.diamondCount = UiBuilder::Label(scene, diamondBar.GetNode(), "DiamondCount",
                                          {.size = {200, 90}, .position = {40, 0}}, "0", 60, WHITE);
    diamonds.SetDiamondNumText(built.diamondCount);
    built.diamonds = diamonds;
    // After the counter: the wallet announces its loaded total once, when it wakes.
    scene.CreateObject("CoinManager").AddComponent<CoinManager>();

    eng::Image& back = UiBuilder::Panel(scene, root, "BackButton",
                                        {.anchorMin = {0.5f, 1},
                                         .anchorMax = {0.5f, 1},
                                         .pivot = {0.5f, 1},
                                         .size = {260, 110},
                                         .position = {0, -40}},
                                        BACK_GREY, "RoundedPanel", true);
    built.backButton = back.GetSceneObject().AddComponent<eng::Button>();
    back.GetSceneObject().AddComponent<WorkshopBackButton>().id = "BackButton";
    UiBuilder::Label(scene, back.GetNode(), "Caption", FULL, "BACK", 56, WHITE);

    built.tapBoostLabel = UiBuilder::Label(
        scene, root, "TapBoost",
        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .size = {900, 120}, .position = {0, -260}}, "", 80,
        INK);
    eng::SceneObject& tapObject = scene.CreateObject("TapManager");
    built.tapManager = tapObject.AddComponent<TapManager>();
    TapBoostLabel& boostLabel = tapObject.AddComponent<TapBoostLabel>();
    boostLabel.SetTapManager(built.tapManager);
    boostLabel.SetLabel(built.tapBoostLabel);

    if (!UpgradeDataSo::UpgradesData()) {
        // The buttons cannot work without their records; the load's warning says what is wrong.
        eng::Log::Error(
            "Workshop: the upgrade buttons are left out: the \"UpgradeData\" asset could not be loaded");
        built.unavailableLabel = UiBuilder::Label(
            scene, root, "UpgradesUnavailable",
            {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .size = {1000, 200}, .position = {0, 300}},
            "UPGRADES UNAVAILABLE", 64, INK);
        return built;
    }
    // Two rows of two at the bottom; everything above them is the play area.
    eng::SceneObject& buttons = UiBuilder::Element(scene, root, "UpgradeButtons",
                                                   {.anchorMin = {0.5f, 0},
                                                    .anchorMax = {0.5f, 0},
                                                    .pivot = {0.5f, 0},
                                                    .size = {900, 520},
                                                    .position = {0, 40}});
    eng::Node& panel = buttons.GetNode();
    const float dx = BUTTON_SIZE.x * 0.5f + 15.0f;
    const float dy = BUTTON_SIZE.y * 0.5f + 15.0f;
    built.addButton = UpgradeButton<AddButton>(scene, panel, "AddButton", "ADD", {-dx, dy}, BUTTON_COLORS[0]);
    built.mergeButton =
        UpgradeButton<MergeButton>(scene, panel, "MergeButton", "MERGE", {dx, dy}, BUTTON_COLORS[1]);
    built.speedButton =
        UpgradeButton<SpeedButton>(scene, panel, "SpeedButton", "SPEED", {-dx, -dy}, BUTTON_COLORS[2]);
    built.incomeButton =
        UpgradeButton<IncomeButton>(scene, panel, "IncomeButton", "INCOME", {dx, -dy}, BUTTON_COLORS[3]);
    return built;
}

void WorkshopBuilder::BuildGrid(eng::Scene& scene, WorkshopScene& built) const {
    eng::SceneObject& parent = scene.CreateObject("Grid");
    eng::SceneObject& object = scene.CreateObject("GridManager");
    GridManager& grid = object.AddComponent<GridManager>();
    grid.SetGridParent(&parent.GetNode());
    grid.SetRow(GRID_ROWS);
    grid.SetColumn(GRID_COLUMNS);
    grid.SetScale(GRID_SCALE);
    // The grid gets a reference to the prefab, and ownership stays with the builder.
    grid.SetGridElement(eng::Ref<eng::Prefab>(_cell.get()));
    // Takes no arguments, so the parent, row and column counts, scale and cell prefab have to be
    // set before this call.
    grid.CreateGrid();
    built.grid = grid;
    // Added once the cells exist, because its first act on start is to ask the grid for free ones.
    MergeGridFiller& filler = object.AddComponent<MergeGridFiller>();
    filler.SetGrid(built.grid);
    built.gridFiller = filler;
}

void WorkshopBuilder::BuildCamera(eng::Scene& scene) const {
    const glm::vec3 center{GRID_SCALE * (GRID_COLUMNS - 1) * 0.5f, 0.0f, GRID_SCALE * (GRID_ROWS - 1) * 0.5f};
    eng::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(eng::Camera::MAIN_CAMERA_TAG);
    // Framed for a 9:16 phone; a taller one sees the same width of the grid.
    cameraObject.AddComponent<eng::Camera>().fitAspect = 9.0f / 16.0f;
    cameraObject.GetNode().SetPosition(center + CAMERA_FROM_GRID);
    cameraObject.GetNode().SetRotation(eng::Rotation::LookRotation(AIM_FROM_GRID - CAMERA_FROM_GRID));
    eng::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetNode().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<eng::Light>();
}

eng::SceneBuilder WorkshopBuilder::Entry(std::function<void(const WorkshopScene&)> onBuilt) {
    // Shared, so copies of the build function use one builder and its materials and prefab are not
    // made again for another build.
    auto builder = std::make_shared<WorkshopBuilder>();
    return {"Workshop", [builder, onBuilt = std::move(onBuilt)](eng::Scene& scene) {
                const WorkshopScene built = builder->Build(scene);
                // The callback is optional and runs after the scene is filled. Its argument is a
                // local that ends with this call, so a receiver has to copy what it keeps, as
                // WorkshopPilot::Drive does.
                if (onBuilt)
                    onBuilt(built);
            }};
}

}  // namespace game

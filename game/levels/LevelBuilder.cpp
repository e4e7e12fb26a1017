#include "game/levels/LevelBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "game/types/GameTypes.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowRig.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/BaseBrickCreatorWithTimer.h"
#include "game/bricks/BaseBrickCreatorWithTimerOnAnArea.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/RandomBrickCreator.h"
#include "game/bricks/RandomPointGeneratorOnRectangularArea.h"
#include "game/camera/CameraController.h"
#include "game/camera/DepthTexture.h"
#include "game/camera/EnvironmentManager.h"
#include "game/camera/FollowCamera.h"
#include "game/camera/HitShake.h"
#include "game/characters/PlayerLogic.h"
#include "game/characters/RotateToGivenPos.h"
#include "game/controls/RotateWithJoyStick.h"
#include "game/economy/CoinManager.h"
#include "game/flow/AnalyticsReporter.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveAndLoadManager.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/SocialSdkStarter.h"
#include "game/flow/SwervePanel.h"
#include "game/flow/TimerManager.h"
#include "game/flow/UiBuilder.h"
#include "game/flow/UiItem.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/GlobalReferences.h"
#include "game/foundation/MinMaxValue.h"
#include "game/foundation/PoolManager.h"
#include "game/levels/DragHint.h"
#include "game/levels/HeadStart.h"
#include "game/levels/LoseSummary.h"
#include "game/levels/MatchReward.h"
#include "game/settings/SettingsKeeper.h"
#include "game/workshop/WorkshopBuilder.h"

namespace game {

namespace {

using Timer = LevelScene::Timer;

constexpr float FLOOR_THICKNESS = 0.2f;
constexpr glm::vec3 SUN_EULER_DEGREES{50.0f, -30.0f, 0.0f};
// Floor and walls are matte: a highlight on them would wash the bricks and characters crossing it
// to the same white.
constexpr float ARENA_SMOOTHNESS = 0.1f;
// The screen the level files' cameras are framed for; taller phones see the same width.
constexpr float FRAMED_ASPECT = 9.0f / 16.0f;
// A flat white disc on the ground under the player's character; its blob shadow darkens the
// middle, so it reads as a ring that tells the player which one is theirs.
constexpr glm::vec4 MARKER_COLOR{0.95f, 0.96f, 1.0f, 1.0f};
constexpr glm::vec3 MARKER_SCALE{1.5f, 0.006f, 1.5f};  // a unit cylinder is 2 high
constexpr float MARKER_LIFT_WORLD = 0.008f;

std::unique_ptr<eng::Material> MakeArenaMaterial(const std::string& name, glm::vec4 color) {
    auto material = std::make_unique<eng::Material>();
    material->SetName(name);
    material->SetBaseColor(color);
    material->Properties().SetFloat(eng::Material::SMOOTHNESS, ARENA_SMOOTHNESS);
    return material;
}

// A box drawn with `material`, as a child that carries the scale (colliders on the parent keep
// their own size).
void AddBoxMesh(eng::Scene& scene, eng::SceneObject& parent, glm::vec3 size,
                const eng::Ref<eng::Material>& material) {
    // The size is applied as a scale, so the drawn box has that size as long as the cube mesh has
    // sides of one unit.
    eng::SceneObject& mesh = scene.CreateObject("Mesh", &parent.GetNode());
    mesh.GetNode().SetLocalScale(size);
    eng::MeshRenderer& renderer = mesh.AddComponent<eng::MeshRenderer>();
    renderer.mesh = eng::MeshKind::Cube;
    renderer.SetSharedMaterial(material);
}

// Returns the component itself, so that the caller can pass the same timer on to whatever waits
// for it: the game manager and interface, or a brick creator.
Timer& AddTimer(eng::SceneObject& object, float seconds, bool repeating, bool restartManually) {
    Timer& timer = object.AddComponent<Timer>();
    timer.SetTimerVariables(
        {.timerValue = seconds, .isRepeating = repeating, .restartManually = restartManually});
    return timer;
}

// The vector lies on the ground: x becomes the horizontal length and y the vertical one, which
// here means along world Z and not height.
void AddAreaPoints(eng::SceneObject& object, glm::vec2 sizeAlongXZ) {
    RandomPointGeneratorOnRectangularArea& points =
        object.AddComponent<RandomPointGeneratorOnRectangularArea>();
    points.SetHorizontalLength(sizeAlongXZ.x);
    points.SetVerticalLength(sizeAlongXZ.y);
}

}  // namespace

LevelBuilder::LevelBuilder(LevelFile level) : _level(std::move(level)) {
    _kit = std::make_unique<ArenaKit>(_level.arena);
    for (const auto& identity : _level.identities)
        _kit->AddIdentity(identity.name, identity.color, identity.layer);

    _materials.push_back(MakeArenaMaterial("Floor", _level.platform.color));
    _floorMaterial = *_materials.back();
    for (size_t i = 0; i < _level.walls.size(); ++i) {
        _materials.push_back(MakeArenaMaterial("Wall" + std::to_string(i), _level.walls[i].color));
        _wallMaterials.emplace_back(*_materials.back());
    }
    _materials.push_back(MakeArenaMaterial("PlayerMarker", MARKER_COLOR));
    _markerMaterial = *_materials.back();
    auto sky = std::make_unique<eng::Material>();
    sky->SetName("Sky");
    sky->Properties().SetColor(eng::RenderSettings::SKY_COLOR, _level.environment.skyZenith);
    sky->Properties().SetColor(eng::RenderSettings::HORIZON_COLOR, _level.environment.skyHorizon);
    sky->Properties().SetColor(eng::RenderSettings::GROUND_COLOR, _level.environment.skyGround);
    _materials.push_back(std::move(sky));
    _skyMaterial = *_materials.back();
}

// Defined here because the header only forward-declares eng::Material, and destroying the
// unique_ptrs needs the complete type.
LevelBuilder::~LevelBuilder() = default;

LevelScene LevelBuilder::Build(eng::Scene& scene, float playerSpeedBonus) const {
    LevelScene built;
    GlobalReferences& globalReferences =
        scene.CreateObject("GlobalReferences").AddComponent<GlobalReferences>();
    scene.CreateObject("SettingsKeeper").AddComponent<SettingsKeeper>();
    scene.CreateObject("TimerManager").AddComponent<TimerManager>();
    eng::SceneObject& timerObject = scene.CreateObject("MatchTimer");
    built.matchTimer = AddTimer(timerObject, _level.matchSeconds, false, true);

    BuildEnvironment(scene);

    GameManager& gameManager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    gameManager.SetGameTimer(built.matchTimer);
    built.gameManager = gameManager;
    built.poolManager = _kit->BuildServices(scene, gameManager);
    // Not implemented: its creation step logs LevelBuilder::CAMERA_MANAGER_ERROR, while its
    // camera, the scene's main camera, works.
    scene.CreateObject("CameraManager").AddComponent<CameraManager>();
    BuildPlatform(scene, built);

    built.player = BuildCharacter(
        scene, _level.player, std::nullopt,
        _level.player.speedUpgrade ? std::min(playerSpeedBonus, _level.player.maxSpeedUpgrade) : 0.0f);
    eng::SceneObject& marker = scene.CreateObject(PLAYER_MARKER_NAME, &built.player.root->GetNode());
    marker.GetNode().SetLocalPosition({0.0f, MARKER_LIFT_WORLD, 0.0f});
    marker.GetNode().SetLocalScale(MARKER_SCALE);
    eng::MeshRenderer& markerMesh = marker.AddComponent<eng::MeshRenderer>();
    markerMesh.mesh = eng::MeshKind::Cylinder;
    markerMesh.SetSharedMaterial(_markerMaterial);
    for (const auto& rival : _level.rivals) {
        ArenaKit::PilotSettings pilot = rival.pilot;
        pilot.borders = built.borderCalculator;
        built.rivals.push_back(BuildCharacter(scene, rival, pilot, 0.0f));
    }
    for (size_t i = 0; i < _level.creators.size(); ++i)
        BuildCreator(scene, _level.creators[i], static_cast<int>(i));

    BuildCamera(scene, built);
    gameManager.SetCam(built.camera);

    eng::SceneObject& managers = scene.CreateObject("Managers");
    built.levelManager = managers.AddComponent<LevelManager>();
    // The state machine takes its states from the registered classes as it is created.
    RegisterGameTypes(eng::TypeRegistry::Global());
    built.gameStateManager = managers.AddComponent<GameStateManager>();
    managers.AddComponent<SaveAndLoadManager>();
    managers.AddComponent<AnalyticsReporter>();

    built.ui = LevelUi::Build(scene, built.camera->GetNode(), built.matchTimer);
    gameManager.SetSwerveCanvas(built.ui.swervePanel->GetNode().Parent()->Owner());
    built.ui.AddCharacter(scene, built.player, true);
    for (const auto& rival : built.rivals)
        built.ui.AddCharacter(scene, rival, false);
    built.ui.AddOutcome(scene, built.player.brickManager, built.matchTimer);
    built.ui.settings.SetMatch(built.gameManager, built.ui.winLoseManager);
    LoseSummary::AddTo(scene, built.ui, built.player.brickManager);
    HeadStart::AddTo(scene, built, _level.player.maxHeadStartColumns);
    eng::Node& playScreen = built.ui.screens.at(1)->GetNode();
    eng::Node* playSafeArea = UiBuilder::FindBelow(playScreen, "SafeArea");
    DragHint::AddTo(scene, playSafeArea ? *playSafeArea : playScreen, built.ui.joystick, built.gameManager,
                    built.levelManager);
    if (_level.winReward)
        built.reward = MatchReward::AddTo(scene, built, *_level.winReward);
    // After the reward's coin counter: the wallet announces its loaded total once, when it wakes.
    scene.CreateObject("CoinManager").AddComponent<CoinManager>();

    eng::SceneObject& playerRoot = *built.player.root;
    RotateWithJoyStick& steering = playerRoot.AddComponent<RotateWithJoyStick>();
    steering.SetJoystick(built.ui.joystick);
    steering.SetTurnSpeed(glm::radians(_level.player.joystickTurnDegreesPerSecond));
    PlayerLogic& playerLogic = playerRoot.AddComponent<PlayerLogic>();
    playerLogic.SetBrickManager(built.player.brickManager);
    playerLogic.SetRotateWithJoyStick(steering);
    playerLogic.SetRotateToGivenPos(built.player.rotateToGivenPos);

    globalReferences.levelManager = built.levelManager;
    globalReferences.gameStateManager = built.gameStateManager;
    globalReferences.poolManager = built.poolManager;
    globalReferences.uiManager = built.ui.uiManager;
    return built;
}

// The render settings are changed through static calls and not through `scene`, so each build
// writes all of them, the fog switch included when it is off; otherwise the values of the level
// loaded before could remain.
void LevelBuilder::BuildEnvironment(eng::Scene& scene) const {
    const LevelFile::Environment& environment = _level.environment;
    // Fog switch, density and ambient light are the scene's lighting settings; the sky and the
    // fog colour come from the environment manager when the scene is created.
    eng::RenderSettings::SetFogEnabled(environment.fog);
    eng::RenderSettings::SetFogDensity(environment.fogDensity);
    eng::RenderSettings::SetAmbientLight(environment.ambientLight);
    EnvironmentManager& manager = scene.CreateObject("Environment").AddComponent<EnvironmentManager>();
    manager.SetSkyMaterial(_skyMaterial);
    manager.SetFogColor(environment.fogColor);

    eng::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetNode().SetEulerAngles(SUN_EULER_DEGREES);
    sun.AddComponent<eng::Light>();
}

void LevelBuilder::BuildPlatform(eng::Scene& scene, LevelScene& built) const {
    const LevelFile::Platform& platform = _level.platform;
    eng::SceneObject& floor = scene.CreateObject("Floor");
    // Centres the box half its thickness below zero: with 0.2 the centre is at -0.1, so the top
    // face lies at height 0, where the area creators are placed too.
    floor.GetNode().SetPosition({0.0f, -FLOOR_THICKNESS * 0.5f, 0.0f});
    AddBoxMesh(scene, floor, {platform.width, FLOOR_THICKNESS, platform.length}, _floorMaterial);
    built.borderCalculator =
        _kit->BuildPlatform(scene, *built.gameManager, {platform.width, platform.length});

    for (size_t i = 0; i < _level.walls.size(); ++i) {
        const LevelFile::Wall& wall = _level.walls[i];
        // The kit makes the wall object and the drawn box is added as its child, so scaling the
        // box leaves the wall's own node unscaled.
        eng::SceneObject& object = _kit->BuildWall(scene, wall.position, wall.size, wall.tag);
        AddBoxMesh(scene, object, wall.size, _wallMaterials[i]);
    }
}

ArenaKit::Character LevelBuilder::BuildCharacter(eng::Scene& scene, const LevelFile::Character& character,
                                                 const std::optional<ArenaKit::PilotSettings>& pilot,
                                                 float speedBonus) const {
    const eng::Ref<PlayerDataSo>& identity = _kit->Identities().at(static_cast<size_t>(character.identity));
    return _kit->BuildCharacter(scene, {.name = identity->playerName,
                                        .identity = identity,
                                        .isPlayer = !pilot,
                                        .position = character.position,
                                        .yawDegrees = character.yawDegrees,
                                        .speed = character.speed + speedBonus,
                                        .turnSpeed = character.turnSpeed,
                                        .pilot = pilot});
}

void LevelBuilder::BuildCreator(eng::Scene& scene, const LevelFile::Creator& creator, int index) const {
    eng::SceneObject& object = scene.CreateObject("BrickCreator" + std::to_string(index));
    // The random creator starts its own timer with the match; the others run from the start.
    const bool waitsForMatch = creator.kind == LevelFile::CreatorKind::Random;
    Timer& timer = AddTimer(object, creator.periodSeconds, creator.repeating || waitsForMatch, waitsForMatch);
    BaseBrickCreatorWithTimer* made = nullptr;
    switch (creator.kind) {
        case LevelFile::CreatorKind::Fixed:
            object.GetNode().SetPosition(creator.position);
            object.GetNode().SetEulerAngles({0.0f, creator.yawDegrees, 0.0f});
            made = &object.AddComponent<BaseBrickCreatorWithTimer>();
            break;
        case LevelFile::CreatorKind::Area:
            object.GetNode().SetPosition({creator.areaCenter.x, 0.0f, creator.areaCenter.y});
            AddAreaPoints(object, creator.areaSize);
            made = &object.AddComponent<BaseBrickCreatorWithTimerOnAnArea>();
            break;
        case LevelFile::CreatorKind::Random: {
            object.GetNode().SetPosition({creator.areaCenter.x, 0.0f, creator.areaCenter.y});
            AddAreaPoints(object, creator.areaSize);
            RandomBrickCreator& random = object.AddComponent<RandomBrickCreator>();
            std::vector<eng::Ref<PlayerDataSo>> identities;
            for (int identity : creator.identities)
                identities.push_back(_kit->Identities().at(static_cast<size_t>(identity)));
            random.SetPlayerDataSo(std::move(identities));
            random.SetCreateRandomBrick(creator.randomOrder);
            made = &random;
            break;
        }
    }
    made->SetTimer(timer);
    made->SetMaxBricksInPlay(_level.maxBricksInPlay);
    if (creator.pileSize != glm::vec2(1.0f)) {
        made->SetCreateAtRandomCount(true);
        made->SetBrickCount(MinMaxValue(creator.pileSize.x, creator.pileSize.y));
    }
}

void LevelBuilder::BuildCamera(eng::Scene& scene, LevelScene& built) const {
    const LevelFile::Camera& settings = _level.camera;
    eng::Node& player = built.player.root->GetNode();
    eng::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(eng::Camera::MAIN_CAMERA_TAG);
    eng::Camera& camera = cameraObject.AddComponent<eng::Camera>();
    camera.fieldOfViewDegrees = settings.fieldOfViewDegrees;
    camera.fitAspect = FRAMED_ASPECT;
    cameraObject.AddComponent<DepthTexture>();
    built.camera = camera;
    eng::Node& node = cameraObject.GetNode();
    node.SetPosition(player.Position() + settings.followOffset);

    if (settings.kind == LevelFile::CameraKind::Smooth) {
        node.SetEulerAngles({settings.pitchDegrees, 0.0f, 0.0f});
        FollowCamera& follow = cameraObject.AddComponent<FollowCamera>();
        follow.SetTarget(built.player.root->GetComponent<eng::Rigidbody>());
        follow.SetSpeed(settings.smoothSeconds);
        follow.horizontalFollowType = settings.horizontalFollow == LevelFile::HorizontalFollow::None
                                          ? FollowCamera::HorizontalFollow::None
                                      : settings.horizontalFollow == LevelFile::HorizontalFollow::Instant
                                          ? FollowCamera::HorizontalFollow::Instant
                                          : FollowCamera::HorizontalFollow::Gradually;
        follow.horizontalClampVal = settings.horizontalClamp;
        follow.horizontalFollowLerpMult = settings.horizontalFollowRate;
        built.followCamera = follow;
        return;
    }

    node.SetRotation(eng::Rotation::LookRotation(settings.lookAtOffset - settings.followOffset));
    eng::SceneObject& rigObject = scene.CreateObject("CameraRig");
    eng::FollowRig& rig = rigObject.AddComponent<eng::FollowRig>();
    rig.camera = camera;
    rig.followTarget = built.player.root;
    rig.lookAtTarget = built.player.root;
    rig.dampingSeconds = settings.dampingSeconds;
    rig.lookAtOffset = settings.lookAtOffset;
    rig.SetFollowOffset(settings.followOffset);
    built.rig = rig;
    CameraController& controller = rigObject.AddComponent<CameraController>();
    controller.SetVCam(rig);
    controller.SetBrickManager(built.player.brickManager);
    controller.SetOffset(MinMaxValue(settings.offsetGrowth.x, settings.offsetGrowth.y));
    controller.SetMaxBrickToCollect(settings.maxBrickToCollect);
    rigObject.AddComponent<HitShake>().SetRig(rig);
    built.cameraController = controller;
}

void LevelBuilder::BuildStartup(eng::Scene& scene) {
    scene.CreateObject("SettingsKeeper").AddComponent<SettingsKeeper>();
    scene.CreateObject("SceneLoader").AddComponent<SceneLoader>();
    scene.CreateObject("SocialSdkStarter").AddComponent<SocialSdkStarter>();
}

std::vector<eng::SceneBuilder> LevelBuilder::BuildList(std::vector<LevelFile> levels,
                                                       std::function<void(const LevelScene&)> onBuilt,
                                                       std::function<float()> playerSpeedBonus) {
    std::vector<eng::SceneBuilder> builders{{"Startup", &LevelBuilder::BuildStartup},
                                            WorkshopBuilder::Entry()};
    for (LevelFile& level : levels) {
        auto builder = std::make_shared<LevelBuilder>(std::move(level));
        const std::string name = builder->Level().name;
        builders.push_back({name, [builder, onBuilt, playerSpeedBonus](eng::Scene& scene) {
                                const LevelScene built =
                                    builder->Build(scene, playerSpeedBonus ? playerSpeedBonus() : 0.0f);
                                if (onBuilt)
                                    onBuilt(built);
                            }});
    }
    return builders;
}

}  // namespace game

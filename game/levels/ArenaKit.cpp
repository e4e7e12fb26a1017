#include "game/levels/ArenaKit.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/AllPlayerData.h"
#include "game/actors/CharacterBase.h"
#include "game/actors/PlayerDataSo.h"
#include "game/actors/RagDoll.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickDestroyEffect.h"
#include "game/bricks/BrickLineHead.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LocalPositionCalculator.h"
#include "game/bricks/PlatformBorderCalculator.h"
#include "game/bricks/RandomPointGeneratorOnRectangularArea.h"
#include "game/bricks/StackLayers.h"
#include "game/characters/AiLogic.h"
#include "game/characters/AiManager.h"
#include "game/characters/CollectPop.h"
#include "game/characters/FindTarget.h"
#include "game/characters/MatchSounds.h"
#include "game/characters/Mover.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/Point.h"
#include "game/characters/RotateToGivenPos.h"
#include "game/characters/SoundManager.h"
#include "game/characters/WayPointCalculator.h"
#include "game/flow/GameManager.h"
#include "game/flow/Timer.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"

namespace game {
namespace {

// A column is touched through this box, which covers the foot of its pile.
constexpr glm::vec3 COLUMN_TOUCH_SIZE{0.55f, 1.0f, 0.35f};
constexpr float STACK_TRIGGER_RADIUS = 0.45f;
constexpr float COLUMN_SHADOW_RADIUS = 0.4f;
constexpr float BODY_RADIUS = 0.3f;
constexpr float BODY_HEIGHT = 1.0f;
constexpr float GROUND_DEPTH = 20.0f;

// One body part. The collider takes the size as it is, and the mesh child is scaled to fill the
// same box.
struct LimbShape {
    const char* name;
    eng::MeshKind mesh;
    glm::vec3 position;  // in the model's space
    glm::vec3 size;
    float massKilograms;
};

// The model doubles as the ragdoll: each limb is a body of its own, jointed to the torso.
constexpr LimbShape TORSO{"Torso", eng::MeshKind::Cube, {0.0f, 0.75f, 0.0f}, {0.45f, 0.55f, 0.3f}, 3.0f};
// Positions are the centres of the parts. The legs, 0.5 tall and centred at 0.25, stand on y = 0
// and end at 0.5; the torso spans 0.475 to 1.025, so they overlap slightly. Changing a size means
// moving the position with it.
constexpr LimbShape LIMBS[] = {
    {"Head", eng::MeshKind::Sphere, {0.0f, 1.25f, 0.0f}, {0.34f, 0.34f, 0.34f}, 1.0f},
    {"ArmLeft", eng::MeshKind::Capsule, {-0.33f, 0.78f, 0.0f}, {0.14f, 0.5f, 0.14f}, 0.5f},
    {"ArmRight", eng::MeshKind::Capsule, {0.33f, 0.78f, 0.0f}, {0.14f, 0.5f, 0.14f}, 0.5f},
    {"LegLeft", eng::MeshKind::Capsule, {-0.12f, 0.25f, 0.0f}, {0.16f, 0.5f, 0.16f}, 0.8f},
    {"LegRight", eng::MeshKind::Capsule, {0.12f, 0.25f, 0.0f}, {0.16f, 0.5f, 0.16f}, 0.8f},
};

eng::SceneObject& AddLimb(eng::Scene& scene, eng::Node& model, const LimbShape& shape,
                          const eng::Ref<eng::Material>& material) {
    eng::SceneObject& limb = scene.CreateObject(shape.name, &model);
    limb.SetLayer(ArenaKit::RAGDOLL_LAYER);
    limb.GetNode().SetLocalPosition(shape.position);
    limb.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = shape.size});
    limb.AddComponent<eng::Rigidbody>(
        eng::RigidbodySettings{.mass = shape.massKilograms, .isKinematic = true, .canSleep = true});
    eng::SceneObject& mesh = scene.CreateObject("Mesh", &limb.GetNode());
    // A capsule mesh is twice as tall as it is wide; the limb's box gives its full height.
    const float meshHeight = eng::MeshRenderer::LocalBounds(shape.mesh).Size().y;
    mesh.GetNode().SetLocalScale({shape.size.x, shape.size.y / meshHeight, shape.size.z});
    eng::MeshRenderer& renderer = mesh.AddComponent<eng::MeshRenderer>();
    renderer.mesh = shape.mesh;
    renderer.SetSharedMaterial(material);
    return limb;
}

std::unique_ptr<eng::Material> MakeMaterial(const std::string& name, glm::vec4 color) {
    auto material = std::make_unique<eng::Material>();
    material->SetName(name);
    material->SetBaseColor(color);
    return material;
}

}  // namespace

ArenaKit::ArenaKit() : ArenaKit(Settings{}) {}

ArenaKit::ArenaKit(Settings settings) : _settings(settings) {
    _materials.push_back(MakeMaterial("Body", {0.92f, 0.92f, 0.95f, 1.0f}));
    _bodyMaterial = *_materials.back();

    _brick = std::make_unique<eng::Prefab>("Brick", [](eng::SceneObject& root) {
        root.SetLayer(BRICK_LAYER);
        root.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = BRICK_SIZE});
        root.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.isKinematic = true, .useGravity = false});
        eng::SceneObject& mesh = root.GetScene().CreateObject("Mesh", &root.GetNode());
        mesh.GetNode().SetLocalScale(BRICK_SIZE);
        mesh.AddComponent<eng::MeshRenderer>();
        root.AddComponent<Brick>();
    });

    _column = std::make_unique<eng::Prefab>(
        "BrickLineHead", [tallest = settings.positionCount](eng::SceneObject& root) {
            root.AddComponent<eng::BoxCollider>(
                eng::BoxColliderSettings{.center = {0.0f, COLUMN_TOUCH_SIZE.y * 0.5f, 0.0f},
                                         .size = COLUMN_TOUCH_SIZE,
                                         .isTrigger = true});
            root.AddComponent<BrickLineHead>().SetTallest(tallest);
            root.AddComponent<eng::BlobShadow>().radiusWorld = COLUMN_SHADOW_RADIUS;
        });

    _destroyEffect = std::make_unique<eng::Prefab>("BrickDestroyEffect", [](eng::SceneObject& root) {
        eng::ParticleSystem& particles = root.AddComponent<eng::ParticleSystem>();
        particles.burstCount = 12;
        particles.lifetimeSeconds = 0.8f;
        BrickDestroyEffect& effect = root.AddComponent<BrickDestroyEffect>();
        effect.SetParticles(particles);
        effect.SetRend(particles);
    });

    _point =
        std::make_unique<eng::Prefab>("Point", [](eng::SceneObject& root) { root.AddComponent<Point>(); });
}

ArenaKit::~ArenaKit() = default;

// The material is stored first because the identity refers to it. Both are heap objects, so
// references returned earlier stay valid as more identities are added. Names and layers are not
// checked for duplicates: a repeated call adds another entry.
eng::Ref<PlayerDataSo> ArenaKit::AddIdentity(const std::string& name, glm::vec4 color, int layer) {
    _materials.push_back(MakeMaterial(name + "Brick", color));
    auto identity = std::make_unique<PlayerDataSo>();
    identity->SetName(name);
    identity->playerName = name;
    identity->playerColor = color;
    identity->brickMat = *_materials.back();
    identity->layerOfPlayer = layer;
    _identities.push_back(std::move(identity));
    _identitiesView.emplace_back(*_identities.back());
    return _identitiesView.back();
}

PoolManager& ArenaKit::BuildServices(eng::Scene& scene, GameManager& gameManager) const {
    // Bricks lying in piles, and walls crossing them, would otherwise make pairs that grow with
    // the square of the bricks on the platform, and a thrown ragdoll's limbs would sweep the
    // bricks for events that no one reads; columns trail through bricks, walls and each other,
    // but only a character's stack reacts to a column.
    constexpr int DEFAULT_LAYER = eng::LayerMask::DEFAULT_LAYER;
    for (int layer = 0; layer < eng::LayerMask::LAYER_COUNT; ++layer) {
        eng::Physics::IgnoreLayerCollision(INTERACTION_IGNORE_LAYER, layer);
    }
    eng::Physics::IgnoreLayerCollision(DEFAULT_LAYER, DEFAULT_LAYER);
    for (int layer = 0; layer < eng::LayerMask::LAYER_COUNT; ++layer) {
        eng::Physics::IgnoreLayerCollision(RAGDOLL_LAYER, layer,
                                           layer != DEFAULT_LAYER && layer != GROUND_LAYER);
        eng::Physics::IgnoreLayerCollision(GROUND_LAYER, layer, layer != RAGDOLL_LAYER);
        eng::Physics::IgnoreLayerCollision(BRICK_LAYER, layer, layer != CHARACTER_LAYER);
    }
    for (const eng::Ref<PlayerDataSo>& identity : _identitiesView) {
        const int columns = identity->layerOfPlayer;
        // An identity sharing a layer the kit gives rules of its own keeps that layer's rules.
        if (columns == DEFAULT_LAYER || columns == CHARACTER_LAYER || columns == INTERACTION_IGNORE_LAYER ||
            columns == RAGDOLL_LAYER || columns == GROUND_LAYER || columns == BRICK_LAYER ||
            !StackLayers::IsLayer(columns))
            continue;
        for (int layer = 0; layer < eng::LayerMask::LAYER_COUNT; ++layer) {
            if (layer != CHARACTER_LAYER)
                eng::Physics::IgnoreLayerCollision(columns, layer);
        }
    }
    gameManager.interactionIgnoreLayer.value = INTERACTION_IGNORE_LAYER;

    scene.CreateObject("MatchSounds").AddComponent<MatchSounds>();

    eng::SceneObject& pools = scene.CreateObject("Pools");
    PoolManager& poolManager = pools.AddComponent<PoolManager>();
    auto addPool = [&](const char* name, const eng::Ref<eng::Prefab>& prefab, int itemCount,
                       bool oldestFirst = false) {
        Pool& pool = scene.CreateObject(name, &pools.GetNode()).AddComponent<Pool>();
        pool.SetObj(prefab);
        pool.SetItemCount(itemCount, oldestFirst);
        return eng::Ref<Pool>(pool);
    };
    poolManager.brickPool = addPool("BrickPool", BrickPrefab(), _settings.brickPoolSize);
    // Columns made up front go out oldest first, each as if made when play first needed it: a
    // step's contacts reach the stacks in the order of their colliders' instance ids, so a column
    // must rank among the others as one made then would.
    poolManager.brickLineHeadPool =
        addPool("BrickHolderPool", ColumnPrefab(), _settings.columnPoolSize, true);
    poolManager.brickDestroyEffect =
        addPool("BrickDestroyEffectPool", DestroyEffectPrefab(), _settings.effectPoolSize);
    poolManager.pointPool = addPool("PointPool", PointPrefab(), 0);

    scene.CreateObject("LocalPositionCalculator")
        .AddComponent<LocalPositionCalculator>()
        .SetPositionCount(_settings.positionCount);

    AllPlayerData& registry = scene.CreateObject("AllPlayerData").AddComponent<AllPlayerData>();
    registry.SetAllDatas(_identitiesView);
    gameManager.SetAllPlayerData(registry);
    return poolManager;
}

ArenaKit::Character ArenaKit::BuildCharacter(eng::Scene& scene, const CharacterSettings& settings) const {
    Character character;
    eng::SceneObject& root = scene.CreateObject(settings.name);
    root.SetLayer(CHARACTER_LAYER);
    root.GetNode().SetPosition(settings.position);
    root.GetNode().SetEulerAngles({0.0f, settings.yawDegrees, 0.0f});
    // Game code moves characters by their nodes; the body is dynamic so that walls stop it and
    // report the collision.
    root.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{
        .mass = 1.0f, .isKinematic = false, .useGravity = false, .freezeRotation = glm::bvec3(true)});
    if (settings.isPlayer) {
        character.characterBase = root.AddComponent<Scripts::GameScripts::Player::PlayerManager>();
    } else if (settings.pilot) {
        character.aiManager = root.AddComponent<AiManager>();
        character.characterBase = character.aiManager;
    } else {
        character.characterBase = root.AddComponent<CharacterBase>();
    }
    character.root = root;
    character.mover = root.AddComponent<Mover>();
    character.mover->SetSpeed(settings.speed);
    if (const eng::Ref<AllPlayerData> registry = scene.FindObjectOfType<AllPlayerData>())
        registry->AddMover(character.mover);
    character.rotateToGivenPos = root.AddComponent<RotateToGivenPos>();
    character.rotateToGivenPos->SetTurnSpeed(settings.turnSpeed);
    root.AddComponent<eng::BlobShadow>();

    // The model stands on the stack and carries what floats with the character; the ragdoll
    // under it, limbs and animator, is all that a knock-out throws away.
    eng::SceneObject& model = scene.CreateObject("Model", &root.GetNode());
    eng::SceneObject& body = scene.CreateObject("Ragdoll", &model.GetNode());
    eng::Animator& animator = body.AddComponent<eng::Animator>();
    animator.SetController(eng::AnimatorController::Character());
    const eng::Ref<eng::Material> skin = settings.identity ? settings.identity->brickMat : _bodyMaterial;
    eng::SceneObject& torso = AddLimb(scene, body.GetNode(), TORSO, skin);
    for (const LimbShape& shape : LIMBS) {
        eng::SceneObject& limb = AddLimb(scene, body.GetNode(), shape, skin);
        const glm::vec3 towardsTorso = TORSO.position - shape.position;
        limb.AddComponent<eng::ConeTwistJoint>(eng::ConeTwistJointSettings{
            .connectedBody = torso.GetComponent<eng::Rigidbody>(), .anchor = towardsTorso * 0.5f});
    }
    character.ragDoll = body.AddComponent<RagDoll>();
    character.model = model;
    character.characterBase->SetAnimOfObj(animator);

    eng::SceneObject& stack = scene.CreateObject("BrickStack", &root.GetNode());
    stack.SetLayer(CHARACTER_LAYER);
    stack.AddComponent<eng::SphereCollider>(eng::SphereColliderSettings{
        .center = {0.0f, BODY_HEIGHT * 0.5f, 0.0f}, .radius = STACK_TRIGGER_RADIUS, .isTrigger = true});
    stack.AddComponent<eng::CapsuleCollider>(eng::CapsuleColliderSettings{
        .center = {0.0f, BODY_HEIGHT * 0.5f, 0.0f}, .radius = BODY_RADIUS, .height = BODY_HEIGHT});
    BrickManager& brickManager = stack.AddComponent<BrickManager>();
    brickManager.SetIsPlayer(settings.isPlayer);
    brickManager.SetPlayerDataSo(settings.identity);
    brickManager.SetRagDoll(character.ragDoll);
    brickManager.SetCharacterBase(character.characterBase);
    brickManager.SetPlayerObj(model);
    brickManager.SetPlayerAnim(animator);
    brickManager.SetPosLerpMult(_settings.posLerpMult);
    brickManager.SetMostColumns(_settings.positionCount - 1);
    brickManager.SetRotLerpMult(_settings.rotLerpMult);
    character.brickManager = brickManager;
    CollectPop::AddTo(scene, root.GetNode(), brickManager, settings.identity->playerColor);
    if (settings.isPlayer) {
        // The collect pop is the player's alone: every rival's would drown it.
        eng::AudioSource& collect = stack.AddComponent<eng::AudioSource>(
            eng::AudioSourceSettings{.clip = eng::Resources::Load<eng::AudioClip>("CollectPop")});
        SoundManager& sound = stack.AddComponent<SoundManager>();
        sound.SetAudioSource(collect);
        sound.SetBrickManager(brickManager);
    }
    if (character.aiManager)
        AddPilot(character, *settings.pilot, settings.identity);
    return character;
}

void ArenaKit::AddPilot(Character& character, const PilotSettings& settings,
                        const eng::Ref<PlayerDataSo>& identity) {
    eng::SceneObject& root = *character.root;
    FindTarget& findTarget = root.AddComponent<FindTarget>();
    findTarget.SetLayerMask(BRICKS_AND_WALLS);
    findTarget.SetRadius(settings.searchRadius);
    findTarget.SetMaxColliders(settings.searchBuffer);
    WayPointCalculator& route = root.AddComponent<WayPointCalculator>();
    route.SetMaxDistanceBetweenPoints(settings.routeSpacing);
    route.SetRandomVal(settings.routeJitter);

    AiManager& pilot = *character.aiManager;
    pilot.SetPlayerDataSo(identity);
    pilot.SetBrickManager(character.brickManager);
    pilot.SetRotateToGivenPos(character.rotateToGivenPos);
    pilot.SetFindTarget(findTarget);
    pilot.SetWayPointCalculator(route);
    pilot.SetReachingDist(settings.reachingDistanceWorld);
    pilot.SetBorderCalculator(settings.borders);

    AiLogic::Timer& decisionTimer = root.AddComponent<AiLogic::Timer>();
    decisionTimer.SetTimerVariables(
        {.timerValue = settings.decisionSeconds, .isRepeating = false, .restartManually = true});
    AiLogic& logic = root.AddComponent<AiLogic>();
    logic.SetBrickManager(character.brickManager);
    logic.SetFirstAttackBrickCount(settings.firstAttackBrickCount);
    logic.SetAggression(settings.aggression);
    logic.SetDecisionTimer(decisionTimer);
    character.aiLogic = logic;
}

eng::Ref<PlatformBorderCalculator> ArenaKit::BuildPlatform(eng::Scene& scene, GameManager& gameManager,
                                                           glm::vec2 size) const {
    eng::SceneObject& platform = scene.CreateObject("Platform");
    // Deep: a light limb thrown down moves a couple of metres a step, and one that ends a step
    // deep inside must still be nearest to the top face, which pushes it back up.
    eng::SceneObject& ground = scene.CreateObject("Ground", &platform.GetNode());
    ground.SetLayer(GROUND_LAYER);
    ground.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{
        .center = {0.0f, -GROUND_DEPTH * 0.5f, 0.0f}, .size = {size.x, GROUND_DEPTH, size.y}});
    PlatformBorderCalculator& borders = platform.AddComponent<PlatformBorderCalculator>();
    borders.SetVertical(size.x);
    borders.SetHorizontal(size.y);
    auto& points = platform.AddComponent<RandomPointGeneratorOnRectangularArea>();
    points.SetHorizontalLength(size.x);
    points.SetVerticalLength(size.y);
    gameManager.SetRandomPointOnPlatform(points);
    return borders;
}

// The tag doubles as the object's name, so walls with the same tag share a name too. The wall gets
// a collider without a Rigidbody, which keeps it static, and no mesh: a caller that wants it
// visible adds one.
eng::SceneObject& ArenaKit::BuildWall(eng::Scene& scene, glm::vec3 position, glm::vec3 size,
                                      const std::string& tag) const {
    eng::SceneObject& wall = scene.CreateObject(tag);
    wall.SetTag(tag);
    wall.GetNode().SetPosition(position);
    wall.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = size});
    return wall;
}

}  // namespace game

// Whole frames of the reference arena played headless: the player on a scripted circle and five
// rivals steered by their pilots, collecting only (no chases, stacks capped at 10 columns), with
// the brick creators keeping about 300 bricks on the platform. Each benchmark iteration is one
// frame; the counters give the median and 99th-percentile frame, the physics step's share of
// it, the heap allocations of a steady frame and, for the reference row, a raw Bullet step of
// the same colliders. The arguments scale the characters and the bricks.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/bricks/Brick.h"
#include "game/bricks/RandomBrickCreator.h"
#include "game/bricks/RandomPointGeneratorOnRectangularArea.h"
#include "game/flow/GameManager.h"
#include "game/flow/TinyLevel.h"
#include "game/levels/ArenaKit.h"

namespace {

// Every heap allocation of the process; the frames read the difference around Engine::Step.
long long s_allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++s_allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    ++s_allocations;
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace {

// Bullet allocates through its own hooks, not operator new: counted apart.
long long s_bulletAllocations = 0;

void* BulletAlloc(size_t size) {
    ++s_bulletAllocations;
    return std::malloc(size);
}

void BulletFree(void* memory) {
    std::free(memory);
}

using Clock = std::chrono::steady_clock;

constexpr int REFERENCE_CHARACTERS = 6;
constexpr int REFERENCE_BRICKS = 300;
constexpr float REFERENCE_PLATFORM_SIDE = 30.0f;
constexpr int FIRST_LAYER = 8;
constexpr int WARM_UP_FRAMES = 900;  // stacks fill up and the platform reaches its bricks
constexpr int TIMED_FRAMES = 1800;
constexpr float SPAWN_PERIOD_SECONDS = 0.05f;

// Brackets the systems' fixed-step hook, which is the physics step: the first runs before every
// other system, the second after.
class FixedStepClock final : public eng::EngineSystem {
public:
    explicit FixedStepClock(bool opens) : _opens(opens) {}
    eng::SystemOrder Order() const override { return _opens ? eng::SystemOrder::First : eng::SystemOrder::Last; }
    void OnFixedStep() override {
        if (_opens) {
            s_begin = Clock::now();
        } else {
            s_seconds += std::chrono::duration<double>(Clock::now() - s_begin).count();
        }
    }

    static inline Clock::time_point s_begin;
    static inline double s_seconds = 0;

private:
    bool _opens;
};

struct Match {
    std::unique_ptr<game::ArenaKit> kit;
    game::TinyLevel level;
    std::vector<game::ArenaKit::Character> characters;
    std::vector<eng::Ref<game::RandomBrickCreator>> creators;
    int targetBricks = 0;
    float platformSide = 0;
    glm::vec2 cellSize{0.0f};
    glm::vec3 playerCell{0.0f};

    // Each character has a cell of the platform where its colour's bricks appear: it gathers
    // there and crosses the others' only now and then, as collecting players do.
    static int CellColumns(int characters) {
        return std::max(1, static_cast<int>(std::lround(std::sqrt(1.5 * characters))));
    }
    glm::vec3 CellCentre(int character, int characters) const {
        const int columns = CellColumns(characters);
        const int rows = (characters + columns - 1) / columns;
        const int column = character % columns;
        const int row = character / columns;
        return {-platformSide * 0.5f + cellSize.x * (static_cast<float>(column) + 0.5f), 0.0f,
                -platformSide * 0.5f + platformSide / static_cast<float>(rows) * (static_cast<float>(row) + 0.5f)};
    }

    // Collectable bricks: a creator's list also keeps bricks that went back to the pool.
    int BricksOnPlatform() const {
        int bricks = 0;
        for (const auto& creator : creators) {
            for (const auto& brick : creator->BricksOnScene())
                bricks += brick && brick->Col()->IsActiveAndEnabled() ? 1 : 0;
        }
        return bricks;
    }

    // The creators run while the platform holds fewer bricks than the target.
    void KeepBricks() const {
        const bool wanted = BricksOnPlatform() < targetBricks;
        for (const auto& creator : creators) {
            if (creator->Enabled() != wanted)
                creator->SetEnabled(wanted);
        }
    }

    // The player walks a circle in its cell, as a thumb would steer it.
    void SteerPlayer() const {
        if (!characters.front().root->ActiveInHierarchy())
            return;
        eng::Node& root = characters.front().root->GetNode();
        const float t = static_cast<float>(eng::Time::SecondsPrecise());
        const float radius = std::min(cellSize.x, cellSize.y) * 0.2f;
        const glm::vec3 position =
            playerCell + glm::vec3(radius * std::cos(t * 1.5f), 0.0f, radius * std::sin(t * 1.5f));
        const glm::vec3 heading = position - root.Position();
        if (glm::length(heading) > 1e-4f)
            root.SetForward(heading);
        root.SetPosition(position);
    }

    void Frame() const {
        KeepBricks();
        SteerPlayer();
        eng::Engine::Step(1.0 / 60.0);
    }
};

Match& LoadMatch(int characterCount, int bricks) {
    static Match match;
    eng::Engine::Reset();
    eng::Log::SetEcho(getenv("MATCH_LOG") != nullptr);
    eng::Random::InitState(1234);
    eng::Engine::AddSystem(std::make_unique<FixedStepClock>(true));
    eng::Engine::AddSystem(std::make_unique<FixedStepClock>(false));
    match = Match{};
    match.targetBricks = bricks;
    // The platform grows with the crowd, so that density stays that of the reference.
    match.platformSide = REFERENCE_PLATFORM_SIDE * std::sqrt(static_cast<float>(characterCount) /
                                                             static_cast<float>(REFERENCE_CHARACTERS));
    {
        const int columns = Match::CellColumns(characterCount);
        const int rows = (characterCount + columns - 1) / columns;
        match.cellSize = {match.platformSide / static_cast<float>(columns),
                          match.platformSide / static_cast<float>(rows)};
        match.playerCell = match.CellCentre(0, characterCount);
    }
    game::ArenaKit::Settings settings;
    settings.positionCount = 11;  // at most 10 columns a stack
    settings.brickPoolSize = bricks + characterCount * 55 + 64;
    match.kit = std::make_unique<game::ArenaKit>(settings);
    std::vector<eng::Ref<game::PlayerDataSo>> identities;
    for (int i = 0; i < characterCount; ++i) {
        const float hue = static_cast<float>(i) / static_cast<float>(characterCount);
        identities.push_back(match.kit->AddIdentity("Character" + std::to_string(i),
                                                    {hue, 1.0f - hue, 0.5f, 1.0f}, FIRST_LAYER + i % 24));
    }
    eng::SceneManager::SetBuildList({{"Match", [&identities, characterCount](eng::Scene& scene) {
        match.level = game::TinyLevel::Build(scene, {.matchSeconds = 100000.0f});
        match.kit->BuildServices(scene, *match.level.gameManager);
        const float side = match.platformSide;
        const auto borders =
            match.kit->BuildPlatform(scene, *match.level.gameManager, glm::vec2(side, side));
        for (int wall = 0; wall < 4; ++wall) {
            const float sign = wall % 2 == 0 ? 1.0f : -1.0f;
            const bool alongZ = wall < 2;
            const glm::vec3 position = alongZ ? glm::vec3(sign * (side * 0.5f + 0.5f), 1.0f, 0.0f)
                                              : glm::vec3(0.0f, 1.0f, sign * (side * 0.5f + 0.5f));
            const glm::vec3 size = alongZ ? glm::vec3(1.0f, 2.0f, side + 2.0f) : glm::vec3(side + 2.0f, 2.0f, 1.0f);
            match.kit->BuildWall(scene, position, size, wall == 0 ? "WallPlayer" : "WallAi");
        }
        for (int i = 0; i < characterCount; ++i) {
            game::ArenaKit::CharacterSettings character{
                .name = "Character" + std::to_string(i),
                .identity = identities[static_cast<size_t>(i)],
                .isPlayer = i == 0,
                .position = match.CellCentre(i, characterCount),
                .speed = 4.0f,
                .turnSpeed = 8.0f};
            if (i > 0) {
                game::ArenaKit::PilotSettings pilot;
                pilot.borders = borders;
                pilot.aggression = 0.0f;
                pilot.firstAttackBrickCount = {1e6f, 1e6f};  // collect only
                character.pilot = pilot;
            }
            match.characters.push_back(match.kit->BuildCharacter(scene, character));
        }
        // One creator a character, each spawning that character's colour in its cell.
        for (int i = 0; i < characterCount; ++i) {
            eng::SceneObject& object = scene.CreateObject("RandomBrickCreator");
            object.GetNode().SetPosition(match.CellCentre(i, characterCount));
            auto& area = object.AddComponent<game::RandomPointGeneratorOnRectangularArea>();
            area.SetHorizontalLength(match.cellSize.x * 0.5f);
            area.SetVerticalLength(match.cellSize.y * 0.5f);
            auto& timer = object.AddComponent<game::BaseBrickCreatorWithTimer::Timer>();
            timer.SetTimerVariables(
                {.timerValue = SPAWN_PERIOD_SECONDS, .isRepeating = true, .restartManually = true});
            auto& creator = object.AddComponent<game::RandomBrickCreator>();
            creator.SetTimer(timer);
            creator.SetPlayerDataSo({identities[static_cast<size_t>(i)]});
            match.creators.emplace_back(creator);
        }
    }}});
    eng::SceneManager::LoadSceneImmediate(0);
    match.level.gameManager->isGameStarted = true;
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        match.Frame();
    return match;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

// A plain Bullet world holding the same colliders at the same poses, every object kinematic
// or static as ours are except the characters' bodies, stepped with the characters moving as
// they did: what the simulation itself costs without our bookkeeping around it.
class RawWorld {
public:
    RawWorld()
        : _dispatcher(&_configuration),
          _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.setGravity(btVector3(0, 0, 0));
        _world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        _world.setForceUpdateAllAabbs(false);
    }
    ~RawWorld() {
        for (auto& object : _objects)
            _world.removeCollisionObject(object.get());
    }

    void Mirror(const eng::Scene& scene) {
        for (eng::SceneObject* object : scene.Objects()) {
            if (!object->ActiveInHierarchy())
                continue;
            for (const auto& component : object->Components()) {
                const auto* collider = dynamic_cast<const eng::Collider*>(component.get());
                if (collider && collider->IsActiveAndEnabled())
                    Add(*collider);
            }
        }
    }

    // Moves the mirrored objects that moved to their colliders' current poses.
    void Follow() {
        for (size_t i = 0; i < _objects.size(); ++i) {
            const eng::Collider& collider = *_sources[i];
            const eng::Node& node = collider.GetNode();
            const glm::vec3 position = node.TransformPoint(collider.Center());
            const glm::quat rotation = node.Rotation();
            const btTransform pose(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                   btVector3(position.x, position.y, position.z));
            btCollisionObject& object = *_objects[i];
            if (object.getWorldTransform().getOrigin() == pose.getOrigin() &&
                object.getWorldTransform().getRotation() == pose.getRotation()) {
                continue;
            }
            object.setWorldTransform(pose);
            _world.updateSingleAabb(&object);
            // Awake for one step, so that Bullet examines its pairs as ours does for what moved.
            object.forceActivationState(ACTIVE_TAG);
            _moved.push_back(&object);
        }
    }

    void Step() { _world.stepSimulation(static_cast<btScalar>(eng::Time::FIXED_DELTA_SECONDS), 0); }

    void Settle() {
        for (btCollisionObject* object : _moved) {
            if (object->isStaticObject())
                object->forceActivationState(ISLAND_SLEEPING);
        }
        _moved.clear();
    }

    size_t Count() const { return _objects.size(); }

private:
    static int Mask(int layer) {
        return static_cast<int>(eng::Engine::System<eng::PhysicsSystem>().Matrix().Row(layer));
    }

    void Add(const eng::Collider& collider) {
        std::unique_ptr<btCollisionShape> shape;
        if (const auto* box = dynamic_cast<const eng::BoxCollider*>(&collider)) {
            const glm::vec3 half = box->Size() * 0.5f;
            shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        } else if (const auto* sphere = dynamic_cast<const eng::SphereCollider*>(&collider)) {
            shape = std::make_unique<btSphereShape>(sphere->Radius());
        } else if (const auto* capsule = dynamic_cast<const eng::CapsuleCollider*>(&collider)) {
            shape = std::make_unique<btCapsuleShape>(capsule->Radius(),
                                                     std::max(0.0f, capsule->Height() - 2 * capsule->Radius()));
        } else {
            return;
        }
        const eng::Ref<eng::Rigidbody> body = collider.AttachedRigidbody();
        const bool dynamic = body && !body->IsKinematic() && !collider.IsTrigger();
        std::unique_ptr<btCollisionObject> object;
        if (dynamic) {
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(1, inertia);
            auto rigid = std::make_unique<btRigidBody>(1, nullptr, shape.get(), inertia);
            rigid->setAngularFactor(0);
            rigid->forceActivationState(DISABLE_DEACTIVATION);
            const int layer = collider.GetSceneObject().Layer();
            _world.addRigidBody(rigid.get(), 1 << layer, Mask(layer));
            object = std::move(rigid);
        } else {
            object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                      (collider.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            const int layer = collider.GetSceneObject().Layer();
            _world.addCollisionObject(object.get(), 1 << layer, Mask(layer));
            object->forceActivationState(ISLAND_SLEEPING);  // bounds updated by Follow when it moves
        }
        _shapes.push_back(std::move(shape));
        _objects.push_back(std::move(object));
        _sources.push_back(&collider);
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    std::vector<const eng::Collider*> _sources;
    std::vector<btCollisionObject*> _moved;
};

void BM_MatchFrame(benchmark::State& state) {
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    const int characters = static_cast<int>(state.range(0));
    const int bricks = static_cast<int>(state.range(1));
    Match& match = LoadMatch(characters, bricks);
    std::vector<double> frames;
    frames.reserve(TIMED_FRAMES);
    FixedStepClock::s_seconds = 0;
    const long long allocationsBefore = s_allocations;
    const long long bulletAllocationsBefore = s_bulletAllocations;
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        match.Frame();
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
    }
    const long long allocations = s_allocations - allocationsBefore;
    const long long bulletAllocations = s_bulletAllocations - bulletAllocationsBefore;
    double total = 0;
    for (const double frame : frames)
        total += frame;
    const auto count = static_cast<double>(frames.size());
    state.counters["median_us"] = Percentile(frames, 0.5);
    state.counters["p99_us"] = Percentile(frames, 0.99);
    state.counters["fps_one_core"] = 1e6 * count / total;
    state.counters["physics_share"] = FixedStepClock::s_seconds * 1e6 / total;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / count;
    state.counters["bullet_allocs_per_frame"] = static_cast<double>(bulletAllocations) / count;
    state.counters["bricks_on_platform"] = match.BricksOnPlatform();
    size_t listed = 0;
    for (const auto& creator : match.creators)
        listed += creator->BricksOnScene().size();
    state.counters["bricks_listed"] = static_cast<double>(listed);
    int standing = 0;
    for (const auto& character : match.characters)
        standing += character.root && character.root->ActiveInHierarchy() ? 1 : 0;
    state.counters["characters_standing"] = standing;

    // The same colliders in a plain Bullet world, stepped once a frame as the characters move.
    if (characters == REFERENCE_CHARACTERS && bricks == REFERENCE_BRICKS) {
        RawWorld raw;
        raw.Mirror(eng::SceneManager::ActiveScene());
        std::vector<double> steps;
        for (int i = 0; i < TIMED_FRAMES / 4; ++i) {
            match.Frame();
            raw.Follow();
            const Clock::time_point begin = Clock::now();
            raw.Step();
            steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
            raw.Settle();
        }
        state.counters["raw_bullet_median_us"] = Percentile(steps, 0.5);
        state.counters["raw_colliders"] = static_cast<double>(raw.Count());

    }
    eng::Engine::Reset();
}

BENCHMARK(BM_MatchFrame)
    ->ArgNames({"characters", "bricks"})
    ->Args({REFERENCE_CHARACTERS, REFERENCE_BRICKS})
    ->Args({4 * REFERENCE_CHARACTERS, REFERENCE_BRICKS})
    ->Args({REFERENCE_CHARACTERS, 8 * REFERENCE_BRICKS})
    ->Args({4 * REFERENCE_CHARACTERS, 8 * REFERENCE_BRICKS})
    ->Iterations(TIMED_FRAMES)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The cost of one physics step, and of the queries the rivals make, on an arena built the way the
// levels build theirs, with the arena kit: the tiny level's flow, the kit's services and walls,
// collectable bricks from its pool (kinematic triggers) and its characters (a dynamic body, a
// stack trigger and capsule, and a ragdoll of six jointed limbs each), every character carrying
// columns made from the kit's column prefab (kinematic triggers) trailing it. No platform is
// built (the kit's ground touches only thrown ragdolls), so the bricks touch nothing while they
// lie still. The step rows count the heap
// allocations of a step; the raw row steps a plain Bullet world of the same colliders as they move.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/HeapCounter.h"
#include "bench/RawBulletWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "game/bricks/Brick.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "game/levels/ArenaKit.h"
#include "harness/TinyLevel.h"

namespace {

constexpr int CHARACTERS = 8;
constexpr int COLUMNS_PER_CHARACTER = 6;
constexpr float ARENA_HALF_SIZE = 15.0f;
constexpr int FIRST_IDENTITY_LAYER = 8;
// Colliders of one character: body capsule and stack trigger, six limbs, its columns.
constexpr int COLLIDERS_PER_CHARACTER = 2 + 6 + COLUMNS_PER_CHARACTER;
constexpr int WALLS = 4;

struct Character {
    eng::Node* root;
    std::vector<eng::Node*> columns;
};

struct Arena {
    std::unique_ptr<game::ArenaKit> kit;
    std::vector<Character> characters;
    int colliders = 0;

    void Build(eng::Scene& scene, int bricks) {
        const game::TinyLevel level = game::TinyLevel::Build(scene, {});
        kit->BuildServices(scene, *level.gameManager);
        for (int side = 0; side < WALLS; ++side) {
            const float sign = side % 2 == 0 ? 1.0f : -1.0f;
            const glm::vec3 position =
                side < 2 ? glm::vec3(sign * ARENA_HALF_SIZE, 1, 0) : glm::vec3(0, 1, sign * ARENA_HALF_SIZE);
            const glm::vec3 size =
                side < 2 ? glm::vec3(1, 2, 2 * ARENA_HALF_SIZE) : glm::vec3(2 * ARENA_HALF_SIZE, 2, 1);
            kit->BuildWall(scene, position, size, "WallAi");
        }
        for (int c = 0; c < CHARACTERS; ++c) {
            const game::ArenaKit::Character built =
                kit->BuildCharacter(scene, {.name = "Character",
                                            .identity = kit->Identities()[static_cast<size_t>(c % 4)],
                                            .position = {-10.0f + 3.0f * static_cast<float>(c), 0, 0}});
            Character character{&built.root->GetNode(), {}};
            for (int k = 0; k < COLUMNS_PER_CHARACTER; ++k) {
                const glm::vec3 behind =
                    character.root->Position() - glm::vec3(0, 0, 0.5f * static_cast<float>(k + 1));
                character.columns.push_back(
                    &kit->ColumnPrefab()->Instantiate(behind, glm::quat(1, 0, 0, 0)).GetNode());
            }
            characters.push_back(character);
        }
        colliders = WALLS + bricks + CHARACTERS * COLLIDERS_PER_CHARACTER;
    }

    // Lays the bricks out in a grid over the platform, once the pools stand.
    void PlaceBricks(int bricks) const {
        const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(bricks))));
        const float spacing = 2 * (ARENA_HALF_SIZE - 1) / static_cast<float>(perRow);
        for (int i = 0; i < bricks; ++i) {
            const float x = -ARENA_HALF_SIZE + 1 + spacing * static_cast<float>(i % perRow);
            const float z = -ARENA_HALF_SIZE + 1 + spacing * static_cast<float>(i / perRow);
            const eng::Ref<game::Brick> brick =
                game::PoolManager::Instance().brickPool->pool.Pull<game::Brick>();
            brick->InsertData(kit->Identities()[static_cast<size_t>(i % 4)]);
            brick->MakeCollectable();
            brick->GetNode().SetPosition({x, game::ArenaKit::BRICK_SIZE.y * 0.5f, z});
        }
    }

    // What the movers and the column followers do every frame: nodes set by game code.
    void Move(int frame) const {
        const float t = static_cast<float>(frame) * eng::Time::FIXED_DELTA_SECONDS;
        for (size_t c = 0; c < characters.size(); ++c) {
            const float angle = t + static_cast<float>(c);
            const glm::vec3 position{8.0f * std::cos(angle), 0, 8.0f * std::sin(angle)};
            characters[c].root->SetPosition(position);
            for (size_t k = 0; k < characters[c].columns.size(); ++k) {
                const float behind = angle - 0.06f * static_cast<float>(k + 1);
                characters[c].columns[k]->SetPosition({8.0f * std::cos(behind), 0, 8.0f * std::sin(behind)});
            }
        }
    }
};

Arena& LoadArena(int bricks) {
    static Arena arena;
    eng::Engine::Reset();
    arena = Arena{};
    game::ArenaKit::Settings settings;
    settings.brickPoolSize = bricks;
    arena.kit = std::make_unique<game::ArenaKit>(settings);
    const char* names[] = {"Red", "Blue", "Green", "Yellow"};
    for (int i = 0; i < 4; ++i)
        arena.kit->AddIdentity(names[i], {1, 1, 1, 1}, FIRST_IDENTITY_LAYER + i);
    eng::SceneManager::SetBuildList({{"Arena", [bricks](eng::Scene& scene) { arena.Build(scene, bricks); }}});
    eng::SceneManager::LoadSceneImmediate(0);
    arena.PlaceBricks(bricks);
    eng::PhysicsWorld::Active().Step(eng::Time::FIXED_DELTA_SECONDS);  // first placement out of the timing
    return arena;
}

// Allocations of the timed steps, ours and Bullet's, per step.
class AllocationsPerStep {
public:
    AllocationsPerStep()
        : _allocations(bench::HeapCounter::Allocations()), _bullet(bench::HeapCounter::BulletAllocations()) {}

    void Report(benchmark::State& state) const {
        const auto steps = static_cast<double>(state.iterations());
        state.counters["allocs_per_step"] =
            static_cast<double>(bench::HeapCounter::Allocations() - _allocations) / steps;
        state.counters["bullet_allocs_per_step"] =
            static_cast<double>(bench::HeapCounter::BulletAllocations() - _bullet) / steps;
    }

private:
    long long _allocations;
    long long _bullet;
};

void BM_PhysicsStepAtRest(benchmark::State& state) {
    const Arena& arena = LoadArena(static_cast<int>(state.range(0)));
    eng::PhysicsWorld& world = eng::PhysicsWorld::Active();
    const AllocationsPerStep allocations;
    for (auto _ : state)
        world.Step(eng::Time::FIXED_DELTA_SECONDS);
    allocations.Report(state);
    state.counters["colliders"] = arena.colliders;
}

void BM_PhysicsStepWithMovingCharacters(benchmark::State& state) {
    const Arena& arena = LoadArena(static_cast<int>(state.range(0)));
    eng::PhysicsWorld& world = eng::PhysicsWorld::Active();
    int frame = 0;
    // Warmed up, so that the buffers have grown to the moving arena's size.
    for (; frame < 100; ++frame) {
        arena.Move(frame);
        world.Step(eng::Time::FIXED_DELTA_SECONDS);
    }
    const AllocationsPerStep allocations;
    for (auto _ : state) {
        arena.Move(++frame);
        world.Step(eng::Time::FIXED_DELTA_SECONDS);
    }
    allocations.Report(state);
    state.counters["colliders"] = arena.colliders;
}

// The same arena and moves as the row above in a plain Bullet world: timed are the moved poses
// going into Bullet (with their bounds) and the step, which any user of Bullet pays for moving
// colliders.
void BM_RawBulletStepWithMovingCharacters(benchmark::State& state) {
    const Arena& arena = LoadArena(static_cast<int>(state.range(0)));
    bench::RawBulletWorld raw;
    raw.Mirror(eng::SceneManager::ActiveScene());
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        arena.Move(++frame);
        state.ResumeTiming();
        raw.Follow();
        raw.Step();
        state.PauseTiming();
        raw.Settle();
        state.ResumeTiming();
    }
    state.counters["colliders"] = static_cast<double>(raw.Count());
}

void BM_PhysicsOverlapSphere(benchmark::State& state) {
    LoadArena(940);
    const float radius = static_cast<float>(state.range(0));
    std::vector<eng::Ref<eng::Collider>> buffer(10);
    // The rivals' brick search looks at every layer.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            eng::Physics::OverlapSphere({1, 0, 1}, radius, buffer, eng::LayerMask::All()));
}

BENCHMARK(BM_PhysicsStepAtRest)->Arg(100)->Arg(940)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWithMovingCharacters)->Arg(100)->Arg(940)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletStepWithMovingCharacters)->Arg(100)->Arg(940)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsOverlapSphere)->Arg(5)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::HeapCounter::CountBullet();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

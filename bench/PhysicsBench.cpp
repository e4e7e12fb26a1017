// The cost of one physics step, and of the queries the rivals make, on an arena of about 1,000
// colliders: a platform and its walls, bricks lying on it (kinematic triggers, all touching
// the platform), and characters carrying columns (a dynamic body with a capsule and a trigger
// for its stack, and kinematic trigger columns trailing it). The second argument, when 1, lets
// the bricks' layer ignore the platform's, as a level would: then the bricks' 940 pairs with the
// platform are never made.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int CHARACTERS = 8;
constexpr int COLUMNS_PER_CHARACTER = 6;
constexpr float ARENA_HALF_SIZE = 15.0f;
constexpr int BRICK_LAYER = 8;

struct Character {
    eng::Node* root;
    std::vector<eng::Node*> columns;
};

struct Arena {
    std::vector<Character> characters;
    int colliders = 0;

    static eng::SceneObject& Box(eng::Scene& scene, glm::vec3 position, glm::vec3 size, bool trigger,
                                 bool kinematicBody) {
        eng::SceneObject& object = scene.CreateObject("Box");
        object.GetNode().SetPosition(position);
        object.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = size, .isTrigger = trigger});
        if (kinematicBody)
            object.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.isKinematic = true});
        return object;
    }

    void Build(eng::Scene& scene, int bricks) {
        Box(scene, {0, -0.5f, 0}, {2 * ARENA_HALF_SIZE, 1, 2 * ARENA_HALF_SIZE}, false, false);
        for (int side = 0; side < 4; ++side) {
            const float sign = side % 2 == 0 ? 1.0f : -1.0f;
            const glm::vec3 position =
                side < 2 ? glm::vec3(sign * ARENA_HALF_SIZE, 1, 0) : glm::vec3(0, 1, sign * ARENA_HALF_SIZE);
            const glm::vec3 size =
                side < 2 ? glm::vec3(1, 2, 2 * ARENA_HALF_SIZE) : glm::vec3(2 * ARENA_HALF_SIZE, 2, 1);
            Box(scene, position, size, false, false).SetTag("WallAi");
        }
        colliders = 5;
        const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(bricks))));
        const float spacing = 2 * (ARENA_HALF_SIZE - 1) / static_cast<float>(perRow);
        for (int i = 0; i < bricks; ++i) {
            const float x = -ARENA_HALF_SIZE + 1 + spacing * static_cast<float>(i % perRow);
            const float z = -ARENA_HALF_SIZE + 1 + spacing * static_cast<float>(i / perRow);
            Box(scene, {x, 0.1f, z}, {0.5f, 0.2f, 0.3f}, true, true).SetLayer(BRICK_LAYER);
        }
        colliders += bricks;
        for (int c = 0; c < CHARACTERS; ++c) {
            eng::SceneObject& root = scene.CreateObject("Character");
            root.GetNode().SetPosition({-10.0f + 3.0f * static_cast<float>(c), 1, 0});
            root.AddComponent<eng::CapsuleCollider>();
            root.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.freezeRotation = glm::bvec3(true)});
            eng::SceneObject& stack = scene.CreateObject("Stack", &root.GetNode());
            stack.AddComponent<eng::BoxCollider>(
                eng::BoxColliderSettings{.size = {0.6f, 1, 0.6f}, .isTrigger = true});
            Character character{&root.GetNode(), {}};
            for (int k = 0; k < COLUMNS_PER_CHARACTER; ++k) {
                const glm::vec3 behind =
                    root.GetNode().Position() - glm::vec3(0, 0.5f, 0.5f * static_cast<float>(k + 1));
                character.columns.push_back(
                    &Box(scene, behind, {0.5f, 0.2f * static_cast<float>(k + 1), 0.3f}, true, true)
                         .GetNode());
            }
            characters.push_back(character);
            colliders += 2 + COLUMNS_PER_CHARACTER;
        }
    }

    // What the movers and the column followers do every frame: nodes set by game code.
    void Move(int frame) const {
        const float t = static_cast<float>(frame) * eng::Time::FIXED_DELTA_SECONDS;
        for (size_t c = 0; c < characters.size(); ++c) {
            const float angle = t + static_cast<float>(c);
            const glm::vec3 position{8.0f * std::cos(angle), 1, 8.0f * std::sin(angle)};
            characters[c].root->SetPosition(position);
            for (size_t k = 0; k < characters[c].columns.size(); ++k) {
                const float behind = angle - 0.06f * static_cast<float>(k + 1);
                characters[c].columns[k]->SetPosition(
                    {8.0f * std::cos(behind), 0.5f, 8.0f * std::sin(behind)});
            }
        }
    }
};

Arena& LoadArena(int bricks, bool bricksIgnorePlatform) {
    static Arena arena;
    eng::Engine::Reset();
    if (bricksIgnorePlatform)
        eng::Physics::IgnoreLayerCollision(BRICK_LAYER, eng::LayerMask::DEFAULT_LAYER);
    arena = Arena{};
    eng::SceneManager::SetBuildList({{"Arena", [bricks](eng::Scene& scene) { arena.Build(scene, bricks); }}});
    eng::SceneManager::LoadSceneImmediate(0);
    eng::PhysicsWorld::Active().Step(eng::Time::FIXED_DELTA_SECONDS);  // first placement out of the timing
    return arena;
}

void BM_PhysicsStepAtRest(benchmark::State& state) {
    const Arena& arena = LoadArena(static_cast<int>(state.range(0)), state.range(1) != 0);
    eng::PhysicsWorld& world = eng::PhysicsWorld::Active();
    for (auto _ : state)
        world.Step(eng::Time::FIXED_DELTA_SECONDS);
    state.counters["colliders"] = arena.colliders;
}

void BM_PhysicsStepWithMovingCharacters(benchmark::State& state) {
    const Arena& arena = LoadArena(static_cast<int>(state.range(0)), state.range(1) != 0);
    eng::PhysicsWorld& world = eng::PhysicsWorld::Active();
    int frame = 0;
    for (auto _ : state) {
        arena.Move(++frame);
        world.Step(eng::Time::FIXED_DELTA_SECONDS);
    }
    state.counters["colliders"] = arena.colliders;
}

void BM_PhysicsOverlapSphere(benchmark::State& state) {
    LoadArena(940, true);
    const float radius = static_cast<float>(state.range(0));
    std::vector<eng::Ref<eng::Collider>> buffer(10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            eng::Physics::OverlapSphere({1, 0, 1}, radius, buffer, eng::LayerMask::Of(BRICK_LAYER)));
    }
}

BENCHMARK(BM_PhysicsStepAtRest)
    ->Args({100, 0})
    ->Args({940, 0})
    ->Args({940, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWithMovingCharacters)
    ->Args({100, 0})
    ->Args({940, 0})
    ->Args({940, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsOverlapSphere)->Arg(5)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

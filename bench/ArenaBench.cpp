// Whole engine frames of an arena built in code with the arena kit: the tiny level's flow, a
// 24 x 32 platform inside four walls, six characters played by their pilots, who only collect,
// with stacks capped at 10 columns, and 300 bricks kept on the platform. Stacks do not touch
// rivals' columns, so nobody is knocked out; with every stack full a brick collected is spent
// and no column is made, so the crowd, its columns and the bricks hold steady over the timed
// frames, and the frame measures what play costs, not what a level's balance does. The bricks are put back
// (at seeded random points, untimed) before each frame; the counters give the median and 99th-percentile
// frame, heap allocations a frame (ours and Bullet's) and the collects, columns and bricks that the frames
// saw.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/CollectableBricks.h"
#include "bench/FrameTiming.h"
#include "bench/HeapCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/PlatformBorderCalculator.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "game/levels/ArenaKit.h"
#include "game/play/PlaySession.h"
#include "harness/TinyLevel.h"

namespace {

constexpr int CHARACTERS = 6;
constexpr int BRICKS = 300;
constexpr int MAX_COLUMNS = 10;
constexpr glm::vec2 PLATFORM{24.0f, 32.0f};
constexpr float BRICK_MARGIN = 1.5f;      // world units kept free of bricks along every edge
constexpr int FIRST_IDENTITY_LAYER = 8;   // above the arena kit's own layers
constexpr double WARM_UP_SECONDS = 20.0;  // of play before the timed frames: the stacks fill
constexpr int TIMED_FRAMES = 3000;
constexpr unsigned SEED = 1;

class Arena {
public:
    Arena() {
        eng::Engine::Reset();
        eng::Log::SetEcho(false);
        eng::Random::InitState(SEED);
        game::ArenaKit::Settings settings;
        settings.positionCount = MAX_COLUMNS + 1;
        // The platform's bricks, full stacks' (a column of k bricks holds k from the pool) and a
        // brick in flight for each character: the pool never grows.
        settings.brickPoolSize = BRICKS + CHARACTERS * (MAX_COLUMNS * (MAX_COLUMNS + 1) / 2 + 1);
        _kit = std::make_unique<game::ArenaKit>(settings);
        const glm::vec4 colors[CHARACTERS] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1},
                                              {0.2f, 0.8f, 0.3f, 1}, {0.9f, 0.8f, 0.2f, 1},
                                              {0.7f, 0.3f, 0.8f, 1}, {0.9f, 0.5f, 0.1f, 1}};
        for (int i = 0; i < CHARACTERS; ++i)
            _kit->AddIdentity("Identity" + std::to_string(i), colors[i], FIRST_IDENTITY_LAYER + i);
        eng::SceneManager::SetBuildList({{"Arena", [this](eng::Scene& scene) { Build(scene); }}});
        eng::SceneManager::LoadSceneImmediate(0);
        _level.gameManager->isGameStarted = true;
        for (const auto& character : _characters)
            character.brickManager->onBrickCollected.Add([this] { ++_collects; });
    }
    ~Arena() { eng::Engine::Reset(); }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Puts collectable bricks back on the platform up to BRICKS, each of the identity whose
    // turn it is.
    void KeepBricks() {
        int onPlatform = BricksOnPlatform();
        std::uniform_real_distribution<float> x(-PLATFORM.x * 0.5f + BRICK_MARGIN,
                                                PLATFORM.x * 0.5f - BRICK_MARGIN);
        std::uniform_real_distribution<float> z(-PLATFORM.y * 0.5f + BRICK_MARGIN,
                                                PLATFORM.y * 0.5f - BRICK_MARGIN);
        for (; onPlatform < BRICKS; ++onPlatform) {
            const eng::Ref<game::Brick> brick =
                game::PoolManager::Instance().brickPool->pool.Pull<game::Brick>();
            brick->InsertData(_kit->Identities()[static_cast<size_t>(_placed++ % CHARACTERS)]);
            brick->MakeCollectable();
            brick->GetNode().SetPosition({x(_random), game::ArenaKit::BRICK_SIZE.y * 0.5f, z(_random)});
        }
    }

    int BricksOnPlatform() { return _bricks.Count(); }

    int Columns() const {
        int columns = 0;
        for (const auto& character : _characters)
            columns += character.brickManager->CurrentBrickCount();
        return columns;
    }

    int Standing() const {
        int standing = 0;
        for (const auto& character : _characters)
            standing += character.root->ActiveInHierarchy() ? 1 : 0;
        return standing;
    }

    long long Collects() const { return _collects; }

private:
    void Build(eng::Scene& scene) {
        game::TinyLevel::Settings flow;
        flow.matchSeconds = 1e6f;  // never ends within the run
        _level = game::TinyLevel::Build(scene, flow);
        _kit->BuildServices(scene, *_level.gameManager);
        // Collect-only for the layers too: a pilot that only collects still runs into a rival's
        // column now and then, and a knock-out would thin the crowd.
        for (int i = 0; i < CHARACTERS; ++i)
            eng::Physics::IgnoreLayerCollision(game::ArenaKit::CHARACTER_LAYER, FIRST_IDENTITY_LAYER + i);
        const eng::Ref<game::PlatformBorderCalculator> borders =
            _kit->BuildPlatform(scene, *_level.gameManager, PLATFORM);
        const glm::vec2 half = PLATFORM * 0.5f;
        _kit->BuildWall(scene, {half.x + 0.5f, 1, 0}, {1, 2, PLATFORM.y}, "WallAi");
        _kit->BuildWall(scene, {-half.x - 0.5f, 1, 0}, {1, 2, PLATFORM.y}, "WallAi");
        _kit->BuildWall(scene, {0, 1, half.y + 0.5f}, {PLATFORM.x + 2, 2, 1}, "WallAi");
        _kit->BuildWall(scene, {0, 1, -half.y - 0.5f}, {PLATFORM.x + 2, 2, 1}, "WallAi");
        game::ArenaKit::PilotSettings pilot;
        pilot.borders = borders;
        pilot.aggression = 0.0f;
        pilot.firstAttackBrickCount = game::MinMaxValue(1e6f, 1e6f);
        for (int c = 0; c < CHARACTERS; ++c) {
            const float angle = 6.2831853f * static_cast<float>(c) / CHARACTERS;
            _characters.push_back(
                _kit->BuildCharacter(scene, {.name = "Character" + std::to_string(c),
                                             .identity = _kit->Identities()[static_cast<size_t>(c)],
                                             .position = {6.0f * std::cos(angle), 0, 8.0f * std::sin(angle)},
                                             .yawDegrees = glm::degrees(angle),
                                             .speed = 5.0f,
                                             .turnSpeed = 6.0f,
                                             .pilot = pilot}));
        }
    }

    std::unique_ptr<game::ArenaKit> _kit;
    game::TinyLevel _level;
    std::vector<game::ArenaKit::Character> _characters;
    bench::CollectableBricks _bricks;
    std::mt19937 _random{SEED};
    int _placed = 0;
    long long _collects = 0;
};

void BM_ArenaFrame(benchmark::State& state) {
    bench::HeapCounter::CountBullet();
    Arena arena;
    const int warmUpFrames = static_cast<int>(WARM_UP_SECONDS / game::PlaySession::HEADLESS_STEP_SECONDS);
    for (int i = 0; i < warmUpFrames; ++i) {
        arena.KeepBricks();
        eng::Engine::Step(game::PlaySession::HEADLESS_STEP_SECONDS);
    }
    std::vector<double> frames;
    frames.reserve(TIMED_FRAMES);
    long long allocations = 0;
    long long bulletAllocations = 0;
    long long columns = 0;
    long long bricks = 0;
    const long long collectsBefore = arena.Collects();
    for (auto _ : state) {
        state.PauseTiming();
        arena.KeepBricks();
        bricks += arena.BricksOnPlatform();
        state.ResumeTiming();
        const long long before = bench::HeapCounter::Allocations();
        const long long bulletBefore = bench::HeapCounter::BulletAllocations();
        const bench::ThreadClock::time_point begin = bench::ThreadClock::now();
        eng::Engine::Step(game::PlaySession::HEADLESS_STEP_SECONDS);
        frames.push_back(
            std::chrono::duration<double, std::micro>(bench::ThreadClock::now() - begin).count());
        allocations += bench::HeapCounter::Allocations() - before;
        bulletAllocations += bench::HeapCounter::BulletAllocations() - bulletBefore;
        state.PauseTiming();
        columns += arena.Columns();
        state.ResumeTiming();
    }
    const auto count = static_cast<double>(frames.size());
    state.counters["median_us"] = bench::Percentile(frames, 0.5);
    state.counters["p99_us"] = bench::Percentile(frames, 0.99);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / count;
    state.counters["bullet_allocs_per_frame"] = static_cast<double>(bulletAllocations) / count;
    state.counters["collects"] = static_cast<double>(arena.Collects() - collectsBefore);
    state.counters["columns"] = static_cast<double>(columns) / count;
    state.counters["bricks_on_platform"] = static_cast<double>(bricks) / count;
    state.counters["characters_standing"] = arena.Standing();
}

BENCHMARK(BM_ArenaFrame)->Iterations(TIMED_FRAMES)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

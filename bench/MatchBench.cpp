// Whole frames of a shipped level played headless, the player's side driven by the autopilot
// and the rivals by their pilots, as `stairclash --headless --autopilot` plays it. The
// reference is The Crowd (05-the-crowd.json): of its eight characters, five to six are still
// standing on average over the timed frames, with about 300 bricks on the platform. Each
// benchmark iteration is one frame of a match in play, past its first seconds; a decided match
// is started again with the next seed, and the frames around it are not timed. The counters
// give the median and 99th-percentile frame, the physics step's share of it, the heap
// allocations of a steady frame and, for the reference row, a raw Bullet step of the same
// colliders.
//
// The scaling rows hold their crowd and their bricks steady, so that their costs compare: no
// stack reacts to another's columns (knock-outs thin a crowd within seconds, a large one
// faster, and even rivals that only collect run into columns), the rivals only collect, the
// stacks stop growing at HELD_COLUMNS and the creators' ceiling of bricks in play holds the
// platform at its target; frames are timed once all of it has filled. Their base row is
// the reference level so held; the others play it with four times the characters on a
// platform four times as large, bricks as dense on it, and with eight times the bricks on the
// same platform.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/CollectableBricks.h"
#include "bench/FrameTiming.h"
#include "bench/HeapCounter.h"
#include "bench/RawBulletWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/bricks/BaseBrickCreatorWithTimerOnAnArea.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "game/levels/ArenaKit.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "game/play/Autopilot.h"
#include "game/play/PlaySession.h"

namespace {

// True during a timed frame: a debugger breaks on the counting operator new under this condition
// to see what allocates in steady play.
volatile bool s_timedFrame = false;

using Clock = bench::ThreadClock;

constexpr const char* REFERENCE_LEVEL = "05-the-crowd.json";
constexpr int LEVEL_BUILD_INDEX = 2;      // after the start-up scene and the workshop
constexpr double WARM_UP_SECONDS = 12.0;  // of a match, before its frames are timed: the platform fills
constexpr int TIMED_FRAMES = 3000;
constexpr double LATEST_FILL_SECONDS = 40.0;  // of a match, for a scaling row's stacks to fill
constexpr int REFERENCE_BRICKS = 300;         // held on the reference platform by the scaling rows
// A stack the scaling rows let grow no taller: one that never loses a column would otherwise
// carry more bricks the longer its match lasts, a column of k bricks its k-th.
constexpr int HELD_COLUMNS = 10;
// How many times faster than the level the scaling rows put bricks down, their platform held
// below its target by the creators' ceiling: characters that keep their stacks collect more
// than the level's creators alone make.
constexpr int HELD_FILL = 4;
constexpr float HELD_MATCH_SECONDS = 600.0f;
constexpr int CHARACTER_SCALE = 4;
constexpr int BRICK_SCALE = 8;

// MATCH_LEVEL names another file of assets/levels to play.
const char* LevelName() {
    const char* name = getenv("MATCH_LEVEL");
    return name ? name : REFERENCE_LEVEL;
}

// Brackets the systems' fixed-step hook, which is the physics step: the first runs before every
// other system, the second after.
class FixedStepClock final : public eng::EngineSystem {
public:
    explicit FixedStepClock(bool opens) : _opens(opens) {}
    eng::SystemOrder Order() const override {
        return _opens ? eng::SystemOrder::First : eng::SystemOrder::Last;
    }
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

// The bricks a scaling row holds in play.
int HeldBricks(int characters, int bricks) {
    return REFERENCE_BRICKS * characters * bricks;
}

// The reference level with `characters` times the characters (the platform, its walls and
// every position grown so that the crowd's density stays, its bricks' too) and `bricks` times
// the bricks (put down that much faster; the pool grows to match); `held`, no rival ever
// chases and no stack grows past HELD_COLUMNS.
game::LevelFile ScaledLevel(int characters, int bricks, bool held) {
    game::LevelFile level = game::LevelLoader::Load(game::LevelLoader::DefaultFolder() / LevelName());
    const float grow = std::sqrt(static_cast<float>(characters));
    if (characters > 1) {
        level.platform.width *= grow;
        level.platform.length *= grow;
        for (auto& wall : level.walls) {
            wall.position.x *= grow;
            wall.position.z *= grow;
            // Borders run the platform's length; pillars keep their size.
            if (wall.size.x > wall.size.z)
                wall.size.x *= grow;
            else if (wall.size.z > wall.size.x)
                wall.size.z *= grow;
        }
        level.player.position *= glm::vec3(grow, 1.0f, grow);
        for (auto& rival : level.rivals)
            rival.position *= glm::vec3(grow, 1.0f, grow);
        // Copies of the level's crowd, the player's start taken by a rival of the player's
        // colour, each copy turned a quarter further about the centre. A copy keeps its
        // source's colour, so that a character finds as many bricks of its own around it as
        // in the level.
        std::vector<game::LevelFile::Rival> crowd{level.rivals.front()};
        crowd.front().position = level.player.position;
        crowd.front().identity = level.player.identity;
        crowd.insert(crowd.end(), level.rivals.begin(), level.rivals.end());
        const int extra = (characters - 1) * static_cast<int>(crowd.size());
        for (int i = 0; i < extra; ++i) {
            game::LevelFile::Rival rival = crowd[static_cast<size_t>(i) % crowd.size()];
            const float turn =
                glm::radians(90.0f * static_cast<float>(1 + i / static_cast<int>(crowd.size())));
            const glm::vec3 at = rival.position;
            rival.position = {at.x * std::cos(turn) - at.z * std::sin(turn), 0.0f,
                              at.x * std::sin(turn) + at.z * std::cos(turn)};
            rival.yawDegrees += glm::degrees(-turn);
            level.rivals.push_back(rival);
        }
        for (auto& creator : level.creators) {
            creator.position *= glm::vec3(grow, 1.0f, grow);
            creator.areaCenter *= grow;
            creator.areaSize *= grow;
        }
        level.arena.brickPoolSize *= characters;
        level.maxBricksInPlay *= characters;
    }
    if (bricks > 1) {
        level.arena.brickPoolSize *= bricks;
        level.maxBricksInPlay *= bricks;
    }
    // A creator puts down at most a pile a frame, so more bricks come from more creators.
    const int copies = characters * bricks * (held ? HELD_FILL : 1);
    std::vector<game::LevelFile::Creator> creators;
    for (const auto& creator : level.creators)
        creators.insert(creators.end(), static_cast<size_t>(copies), creator);
    level.creators = std::move(creators);
    if (held) {
        for (auto& rival : level.rivals) {
            rival.pilot.aggression = 0.0f;
            rival.pilot.firstAttackBrickCount = game::MinMaxValue(1e6f, 1e6f);
        }
        level.arena.positionCount = HELD_COLUMNS + 1;
        // One match covers the warm-up and the timed frames: a second would be built and filled
        // again, untimed.
        level.matchSeconds = HELD_MATCH_SECONDS;
    }
    return level;
}

// One level played by the autopilot, match after match, each seeded anew.
class Run {
public:
    // `targetBricks` > 0: no stack reacts to another's columns, and the creators put down no
    // pile that would take the platform past that many bricks.
    Run(game::LevelFile level, int targetBricks) : _targetBricks(targetBricks) {
        eng::Engine::Reset();
        eng::Log::SetEcho(getenv("MATCH_LOG") != nullptr);
        eng::Engine::AddSystem(std::make_unique<FixedStepClock>(true));
        eng::Engine::AddSystem(std::make_unique<FixedStepClock>(false));
        auto script = std::make_unique<eng::ScriptedInput>();
        _script = script.get();
        eng::InputState::SetSource(std::move(script));
        _platform = {level.platform.width, level.platform.length};
        if (targetBricks > 0) {
            for (const auto& creator : level.creators)
                _largestPile = std::max(_largestPile, static_cast<int>(creator.pileSize.y));
            for (const auto& identity : level.identities)
                _columnLayers.push_back(identity.layer);
        }
        std::vector<eng::SceneBuilder> builders = game::LevelBuilder::BuildList(
            {std::move(level)}, [this](const game::LevelScene& built) { _built = built; });
        eng::SceneBuilder inner = builders[LEVEL_BUILD_INDEX];
        builders[LEVEL_BUILD_INDEX].build = [this, inner](eng::Scene& scene) {
            inner.build(scene);
            _built.player.brickManager->onBrickCollected.Add([this] { ++_collects; });
            for (const auto& rival : _built.rivals)
                rival.brickManager->onBrickCollected.Add([this] { ++_collects; });
            for (const int layer : _columnLayers)
                eng::Physics::IgnoreLayerCollision(layer, game::ArenaKit::CHARACTER_LAYER);
            scene.CreateObject("Autopilot")
                .AddComponent<game::Autopilot>()
                .Drive(*_script, _built, _platform);
        };
        eng::SceneManager::SetBuildList(std::move(builders));
        Restart();
    }
    ~Run() { eng::Engine::Reset(); }

    // A frame of a match in play past its warm-up, with its heap allocations: frames before it
    // (a match's start, its outcome and the next match's warm-up) are stepped first.
    struct Timed {
        double micros;
        long long allocations;
        long long bulletAllocations;
        bool madeObjects;  // a pool ran dry, say: its new copies allocate
        long long collects;
    };
    template <class Untimed>
    Timed Frame(Untimed&& untimed) {
        while (!Steady()) {
            untimed([this] {
                if (Decided())
                    Restart();
                KeepBricks();
                eng::Engine::Step(game::PlaySession::HEADLESS_STEP_SECONDS);
                if (_built.gameManager && _built.gameManager->isGameStarted && !_matchStart)
                    _matchStart = eng::Time::UnscaledSecondsPrecise();
            });
        }
        KeepBricks();
        const long long before = bench::HeapCounter::Allocations();
        const long long bulletBefore = bench::HeapCounter::BulletAllocations();
        const uint64_t objectsBefore = eng::Object::MadeCount();
        const long long collectsBefore = _collects;
        const Clock::time_point begin = Clock::now();
        s_timedFrame = true;
        eng::Engine::Step(game::PlaySession::HEADLESS_STEP_SECONDS);
        s_timedFrame = false;
        const double micros = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
        return {micros, bench::HeapCounter::Allocations() - before,
                bench::HeapCounter::BulletAllocations() - bulletBefore,
                eng::Object::MadeCount() != objectsBefore, _collects - collectsBefore};
    }

    int BricksOnPlatform() { return _bricks.Count(); }

    int Standing() const {
        int standing = _built.player.root && _built.player.root->ActiveInHierarchy() ? 1 : 0;
        for (const auto& rival : _built.rivals)
            standing += rival.root && rival.root->ActiveInHierarchy() ? 1 : 0;
        return standing;
    }

    // Columns carried by the characters standing.
    int Columns() const {
        int columns = 0;
        const auto add = [&columns](const game::ArenaKit::Character& character) {
            if (character.root && character.root->ActiveInHierarchy() && character.brickManager)
                columns += character.brickManager->CurrentBrickCount();
        };
        add(_built.player);
        for (const auto& rival : _built.rivals)
            add(rival);
        return columns;
    }

    int Matches() const { return _matches; }

    bool Steady() const {
        return _matchStart && !Decided() && _filled &&
               eng::Time::UnscaledSecondsPrecise() - *_matchStart >= WARM_UP_SECONDS;
    }

private:
    bool Decided() const {
        return (_built.ui.winPanel && _built.ui.winPanel->ActiveSelf()) ||
               (_built.ui.losePanel && _built.ui.losePanel->ActiveSelf());
    }

    // Outside the timed step: steady play waits for the platform to reach the target and for
    // every stack to fill. The creators' ceiling counts the bricks the stacks' columns
    // carry too: it is moved to let the platform alone grow to the target.
    void KeepBricks() {
        if (_targetBricks <= 0)
            return;
        int onPlatform = 0;
        for (const auto& creator : _creators)
            onPlatform += creator ? static_cast<int>(creator->BricksOnScene().size()) : 0;
        // Stacks that cannot fill (a character boxed in, say) hold the warm-up no longer than a
        // while.
        const bool late =
            _matchStart && eng::Time::UnscaledSecondsPrecise() - *_matchStart >= LATEST_FILL_SECONDS;
        _filled = _filled || (onPlatform > _targetBricks - _largestPile &&
                              (Columns() >= HELD_COLUMNS * Standing() || late));
        const int elsewhere = game::PoolManager::Instance().brickPool->pool.TakenCount() - onPlatform;
        for (const auto& creator : _creators) {
            if (creator)
                creator->SetMaxBricksInPlay(elsewhere + _targetBricks);
        }
    }

    void Restart() {
        ++_matches;
        _matchStart.reset();
        _filled = _targetBricks <= 0;
        _bricks.Forget();
        eng::Random::InitState(static_cast<unsigned>(1000 + _matches));
        eng::SceneManager::LoadSceneImmediate(LEVEL_BUILD_INDEX);
        _creators =
            eng::SceneManager::ActiveScene().FindObjectsOfType<game::BaseBrickCreatorWithTimerOnAnArea>(true);
    }

    eng::ScriptedInput* _script = nullptr;  // owned by the input system
    glm::vec2 _platform{0.0f};
    game::LevelScene _built;
    std::optional<double> _matchStart;  // unscaled time the match in play started
    int _matches = 0;
    long long _collects = 0;  // bricks the characters collected, over the run
    int _targetBricks;
    int _largestPile = 1;
    std::vector<int> _columnLayers;  // the identities' layers, kept from the characters when held
    bool _filled = false;            // the platform and the stacks have filled since the match began
    std::vector<eng::Ref<game::BaseBrickCreatorWithTimerOnAnArea>> _creators;
    bench::CollectableBricks _bricks;
};

void BM_MatchFrame(benchmark::State& state) {
    bench::HeapCounter::CountBullet();
    const int characters = static_cast<int>(state.range(0));
    const int bricks = static_cast<int>(state.range(1));
    const bool held = state.range(2) != 0;
    Run run(ScaledLevel(characters, bricks, held), held ? HeldBricks(characters, bricks) : 0);
    std::vector<double> frames;
    frames.reserve(TIMED_FRAMES);
    long long allocations = 0;
    long long bulletAllocations = 0;
    int allocatingFrames = 0;
    int makingFrames = 0;
    long long allocationsMakingNone = 0;
    long long bulletAllocationsMakingNone = 0;
    long long bricksSeen = 0;
    long long standingSeen = 0;
    long long columnsSeen = 0;
    long long collects = 0;
    double physicsSeconds = 0;
    const auto untimed = [&state](auto&& step) {
        state.PauseTiming();
        const double physicsBefore = FixedStepClock::s_seconds;
        step();
        FixedStepClock::s_seconds = physicsBefore;
        state.ResumeTiming();
    };
    for (auto _ : state) {
        const double physicsBefore = FixedStepClock::s_seconds;
        const Run::Timed frame = run.Frame(untimed);
        physicsSeconds += FixedStepClock::s_seconds - physicsBefore;
        frames.push_back(frame.micros);
        collects += frame.collects;
        allocations += frame.allocations;
        bulletAllocations += frame.bulletAllocations;
        allocatingFrames += frame.allocations + frame.bulletAllocations > 0 ? 1 : 0;
        makingFrames += frame.madeObjects ? 1 : 0;
        allocationsMakingNone += frame.madeObjects ? 0 : frame.allocations;
        bulletAllocationsMakingNone += frame.madeObjects ? 0 : frame.bulletAllocations;
        if (frames.size() % 30 == 0) {
            state.PauseTiming();
            bricksSeen += run.BricksOnPlatform();
            standingSeen += run.Standing();
            columnsSeen += run.Columns();
            state.ResumeTiming();
        }
    }
    double total = 0;
    for (const double frame : frames)
        total += frame;
    const auto count = static_cast<double>(frames.size());
    const double samples = std::max(1.0, std::floor(count / 30.0));
    state.counters["median_us"] = bench::Percentile(frames, 0.5);
    state.counters["p99_us"] = bench::Percentile(frames, 0.99);
    state.counters["fps_one_core"] = 1e6 * count / total;
    state.counters["physics_share"] = physicsSeconds * 1e6 / total;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / count;
    state.counters["allocating_frames"] = allocatingFrames;
    // Frames that made no object: what is left once pools have grown to what play needs.
    state.counters["frames_making_objects"] = makingFrames;
    state.counters["allocs_per_frame_making_none"] =
        static_cast<double>(allocationsMakingNone) / std::max(1.0, count - makingFrames);
    // Bullet's, counted in the timed frames alone as ours are.
    state.counters["bullet_allocs_per_frame"] = static_cast<double>(bulletAllocations) / count;
    state.counters["bullet_allocs_per_frame_making_none"] =
        static_cast<double>(bulletAllocationsMakingNone) / std::max(1.0, count - makingFrames);
    state.counters["bricks_on_platform"] = static_cast<double>(bricksSeen) / samples;
    state.counters["characters_standing"] = static_cast<double>(standingSeen) / samples;
    state.counters["columns_carried"] = static_cast<double>(columnsSeen) / samples;
    state.counters["collects_per_frame"] = static_cast<double>(collects) / count;
    state.counters["matches"] = run.Matches();

    // The same colliders in a plain Bullet world, stepped once a frame as the characters move.
    if (characters == 1 && bricks == 1 && !held) {
        bench::RawBulletWorld raw;
        raw.Mirror(eng::SceneManager::ActiveScene());
        std::vector<double> steps;
        for (int i = 0; i < TIMED_FRAMES / 4 && run.Steady(); ++i) {
            run.Frame([](auto&& step) { step(); });
            raw.Follow();
            const Clock::time_point begin = Clock::now();
            raw.Step();
            steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
            raw.Settle();
        }
        state.counters["raw_bullet_median_us"] = bench::Percentile(steps, 0.5);
        state.counters["raw_colliders"] = static_cast<double>(raw.Count());
    }
}

BENCHMARK(BM_MatchFrame)
    ->ArgNames({"characters_x", "bricks_x", "held"})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Args({CHARACTER_SCALE, 1, 1})
    ->Args({1, BRICK_SCALE, 1})
    ->Iterations(TIMED_FRAMES)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

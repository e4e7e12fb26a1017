#include "game/bricks/BrickManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/RagDoll.h"
#include "game/bricks/BrickActionManager.h"
#include "game/bricks/BrickDestroyEffect.h"
#include "game/bricks/LocalPositionCalculator.h"
#include "game/bricks/WinLoseManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Defs.h"
#include "tests/support/ArenaTest.h"

namespace {

using ::testing::ElementsAre;

constexpr float BRICK_HEIGHT = 0.25f;  // assets/resources/BrickData.json
constexpr glm::vec3 RUNNER_HOME{0.0f, 0.0f, -20.0f};
constexpr glm::vec3 COLUMN_STEP{2.0f, 0.0f, 0.0f};

// Runs a callback at the start of each fixed step, before the physics step: lets a test change
// the world between two steps of one frame.
class FixedStepScript : public eng::Component {
public:
    std::function<void(int)> onStep;

protected:
    // The count advances only while a callback is set, so frames run before a test assigns one do
    // not use up step 0.
    void OnFixedUpdate() override {
        if (onStep)
            onStep(_steps++);
    }

private:
    int _steps = 0;
};

class BrickManagerTest : public test::ArenaTest {
protected:
    // Red (the player) runs into Blue's staircase.
    void BuildDuel(bool runnerIsPlayer = true) {
        // The order fixes the indices the tests use: 0 is the runner Red, 1 is Blue. Passing false
        // gives a duel in which neither side is marked as the player.
        BuildArena({{.name = "Red", .isPlayer = runnerIsPlayer, .position = RUNNER_HOME},
                    {.name = "Blue", .position = {0.0f, 0.0f, 0.0f}}});
    }

    // Blue lays `count` columns out along +X, two units apart; its column k (from 1) stands at
    // x = 2k, the newest under Blue itself.
    void LayOutRival(int count) { GiveColumns(1, count, {0.0f, 0.0f, 0.0f}, COLUMN_STEP); }

    // Meant for columns from LayOutRival, where column k also has k bricks: k = 2 gives x = 4 and
    // a two-brick column.
    static glm::vec3 RivalColumnPosition(int k) { return COLUMN_STEP * static_cast<float>(k); }

    void RecordCounts(int character, std::vector<int>& counts) {
        Stack(character).onBrickCountChanged.Add([&counts](int count) { counts.push_back(count); });
    }

    static int HapticsOf(eng::HapticKind kind) {
        const auto& recorded = eng::Haptics::Recorded();
        return static_cast<int>(std::count_if(recorded.begin(), recorded.end(),
                                              [kind](const auto& r) { return r.kind == kind; }));
    }
};

TEST_F(BrickManagerTest, FirstBrickBuildsAOneBrickColumnATenthOfASecondLater) {
    BuildArena({{.name = "Red", .isPlayer = true}});
    game::BrickManager& stack = Stack(0);
    double collectedAt = -1;
    double countedAt = -1;
    std::vector<int> counts;
    stack.onBrickCollected.Add([&] { collectedAt = eng::Time::UnscaledSecondsPrecise(); });
    stack.onBrickCountChanged.Add([&](int count) {
        counts.push_back(count);
        EXPECT_EQ(stack.CurrentBrickCount(), 0);  // the new column does not exist yet
        countedAt = eng::Time::UnscaledSecondsPrecise();
    });

    PlaceBrick(red, Root(0).Position());
    ASSERT_TRUE(RunUntil([&] { return !counts.empty(); }));
    EXPECT_THAT(counts, ElementsAre(1));
    // The delay can end between two frames, so one 60 Hz frame of slack is allowed, plus a little
    // for rounding.
    EXPECT_NEAR(countedAt - collectedAt, game::BrickManager::ADD_BRICK_DELAY_SECONDS, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(HapticsOf(eng::HapticKind::Light), 1);

    Seconds(0.2);  // the 0.15 s rise is over
    EXPECT_NEAR(Model(0).Position().y, BRICK_HEIGHT, 1e-5f);
    EXPECT_THAT(ColumnHeights(stack), ElementsAre(1));
    EXPECT_TRUE(stack.BrickLineHeads()[0]->ConnectedToPlayer());
    EXPECT_NEAR(glm::distance(stack.BrickLineHeads()[0]->GetNode().Position(), stack.GetNode().Position()),
                0.0f, 1e-5f);
}

TEST_F(BrickManagerTest, EachCollectionAddsAColumnOneBrickTaller) {
    BuildArena({{.name = "Red", .isPlayer = true}});
    GiveColumns(0, 3, {0.0f, 0.0f, 0.0f});
    std::vector<int> counts;
    RecordCounts(0, counts);
    GiveColumns(0, 1, {0.0f, 0.0f, 0.0f});
    EXPECT_THAT(counts, ElementsAre(4));
    EXPECT_THAT(ColumnHeights(Stack(0)), ElementsAre(1, 2, 3, 4));
    Seconds(0.2);
    EXPECT_NEAR(Model(0).Position().y, 4 * BRICK_HEIGHT, 1e-5f);
}

// Blue's columns hold 1 to 6 bricks. Red has five columns and touches the one with two bricks; 2
// is less than 5, so Red wins the contact. Columns 1 and 2 go, and the remaining 3, 4, 5 and 6
// lose two bricks each and become 1, 2, 3 and 4.
TEST_F(BrickManagerTest, ShorterColumnTouchedLosesItAndTheOlderOnesAndTheRestShrink) {
    BuildDuel();
    LayOutRival(6);
    GiveColumns(0, 5, RUNNER_HOME);
    std::vector<int> rivalCounts;
    RecordCounts(1, rivalCounts);
    // Taken before the move, so the two extra frames in the loop below cover the time until the
    // contact is handled.
    const double hitStart = eng::Time::UnscaledSecondsPrecise();

    Root(0).SetPosition(RivalColumnPosition(2));
    ASSERT_TRUE(RunUntil([&] { return !rivalCounts.empty(); }, 10));
    EXPECT_THAT(rivalCounts, ElementsAre(4));
    EXPECT_THAT(ColumnHeights(Stack(1)), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(ColumnHeights(Stack(0)), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(InfosContaining("HIT INDEX : 2 NAME : Blue"), 1);
    EXPECT_EQ(InfosContaining("FLIP PLAYER : Blue"), 1);
    EXPECT_EQ(HapticsOf(eng::HapticKind::Success), 1);

    // The rival's two oldest columns burst in its colour: three bricks.
    const auto effects = eng::SceneManager::ActiveScene().FindObjectsOfType<game::BrickDestroyEffect>();
    // One brick plus two. The eight bricks trimmed from the four remaining columns make no effect,
    // or the number would be higher.
    ASSERT_EQ(effects.size(), 3u);
    for (const auto& effect : effects) {
        const auto& particles = *effect->GetComponent<eng::ParticleSystem>();
        EXPECT_EQ(particles.PropertyBlock().FindColor(eng::Material::BASE_COLOR), blue->playerColor);
    }

    // The rival's model jumps (power 1) down to four brick heights in 0.3 s.
    float highest = 0.0f;
    // The height is sampled frame by frame, because the peak of the jump is over by the time the
    // model lands.
    while (eng::Time::UnscaledSecondsPrecise() - hitStart < 0.3 + 2.0 / 60.0) {
        Frames(1);
        highest = std::max(highest, Model(1).LocalPosition().y);
    }
    // The bound is 1.0 + 0.8 = 1.8, while six bricks held the model at 1.5, so it must have risen
    // before coming down.
    EXPECT_GT(highest, 4 * BRICK_HEIGHT + 0.8f);
    EXPECT_NEAR(Model(1).LocalPosition().y, 4 * BRICK_HEIGHT, 1e-5f);
}

// The touched column's number is also its height in bricks, which is what gets compared with the
// runner's number of columns.
struct KnockOutCase {
    int runnerColumns;
    int rivalColumns;
    int touchedColumn;
};

class BrickManagerKnockOutTest : public BrickManagerTest,
                                 public ::testing::WithParamInterface<KnockOutCase> {};

// A touched column at least as tall as the runner's number of columns defeats the runner: a tie
// goes against the one who runs into it.
TEST_P(BrickManagerKnockOutTest, ColumnAsTallAsTheRunnersStackKnocksTheRunnerOut) {
    const KnockOutCase c = GetParam();
    BuildDuel();
    LayOutRival(c.rivalColumns);
    if (c.runnerColumns > 0)
        GiveColumns(0, c.runnerColumns, RUNNER_HOME);
    std::vector<std::string> events;
    Stack(0).onBrickCountChanged.Add([&](int count) { events.push_back("count " + std::to_string(count)); });
    Stack(0).onKilled.Add([&] { events.push_back("killed"); });
    game::WinLoseManager::onGameEnded.Add([&](bool won) { events.push_back(won ? "won" : "lost"); });

    Root(0).SetPosition(RivalColumnPosition(c.touchedColumn));
    ASSERT_TRUE(RunUntil([&] { return !events.empty(); }, 10));
    // No further frames are run before this check, so all three events must be there when RunUntil
    // returns. The count falls to 0 before the kill is announced, and the game's end comes last.
    EXPECT_THAT(events, ElementsAre("count 0", "killed", "lost"));
    EXPECT_FALSE(built[0].root->ActiveSelf());
    EXPECT_EQ(InfosContaining("DROP PLAYER : Red"), 1);

    // The ragdoll leaves the character and flies on its own.
    game::RagDoll& ragDoll = *built[0].ragDoll;
    EXPECT_EQ(ragDoll.GetNode().Parent(), nullptr);
    EXPECT_TRUE(ragDoll.GetSceneObject().ActiveInHierarchy());
    for (const auto& body : ragDoll.GetSceneObject().GetComponentsInChildren<eng::Rigidbody>()) {
        EXPECT_FALSE(body->IsKinematic());
    }
    std::vector<int> staircase;
    for (int i = 1; i <= c.rivalColumns; ++i)
        staircase.push_back(i);
    EXPECT_EQ(ColumnHeights(Stack(1)), staircase);  // the rival is untouched
}

// The cases are a tie of 3 against 3, a runner with no columns against one brick, and two columns
// against a taller column of three.
INSTANTIATE_TEST_SUITE_P(Ties, BrickManagerKnockOutTest,
                         ::testing::Values(KnockOutCase{3, 3, 3}, KnockOutCase{0, 1, 1},
                                           KnockOutCase{2, 4, 3}));

TEST_F(BrickManagerTest, RivalLosingItsLastColumnIsKnockedOutWithoutEndingTheGame) {
    BuildDuel();
    LayOutRival(2);
    GiveColumns(0, 5, RUNNER_HOME);
    std::vector<std::string> events;
    Stack(1).onBrickCountChanged.Add([&](int count) { events.push_back("count " + std::to_string(count)); });
    Stack(1).onKilled.Add([&] { events.push_back("killed"); });
    game::WinLoseManager::onGameEnded.Add([&](bool won) { events.push_back(won ? "won" : "lost"); });

    // Column 2 is Blue's newest, and losing it takes the older one too, so nothing is left: 2
    // bricks against Red's 5 columns.
    Root(0).SetPosition(RivalColumnPosition(2));
    ASSERT_TRUE(RunUntil([&] { return !events.empty(); }, 10));
    Frames(2);
    EXPECT_THAT(events, ElementsAre("count 0", "killed"));
    EXPECT_FALSE(built[1].root->ActiveSelf());
    EXPECT_THAT(ColumnHeights(Stack(0)), ElementsAre(1, 2, 3, 4, 5));
}

// Pending actions run last in, first out. The collection arrives after the hit but starts first,
// and the hit popped during it is thrown away instead of being kept for later.
TEST_F(BrickManagerTest, HitPoppedWhileACollectionIsUnderWayDoesNothing) {
    BuildDuel();
    LayOutRival(2);
    GiveColumns(0, 3, RUNNER_HOME);
    FixedStepScript& script = eng::SceneObject::Create("Script").AddComponent<FixedStepScript>();
    Frames(1);  // the script's first frame
    script.onStep = [&](int step) {
        // Step 0 of the frame: the runner touches a column (hit pushed). Step 1: a brick of its
        // own arrives (collection pushed above it, so it runs first).
        if (step == 0)
            Root(0).SetPosition(RivalColumnPosition(1) + glm::vec3(0.0f, 0.0f, 0.3f));
        if (step == 1)
            PlaceBrick(red, Root(0).Position());
    };
    // Both physics steps must fall in a single frame; with a frame for each, the hit could be
    // popped before the brick arrives.
    eng::Engine::Step(2 * eng::Time::FIXED_DELTA_SECONDS);  // two fixed steps in one frame
    script.onStep = nullptr;
    Root(0).SetPosition(RUNNER_HOME);
    Seconds(1.5);
    EXPECT_THAT(ColumnHeights(Stack(0)), ElementsAre(1, 2, 3, 4));
    // Red's three columns outnumber the touched column's one brick, so a hit carried out would
    // have left Blue with a single column.
    EXPECT_THAT(ColumnHeights(Stack(1)), ElementsAre(1, 2));
    EXPECT_EQ(InfosContaining("HIT INDEX"), 0);
}

TEST_F(BrickManagerTest, HitOnAColumnWhoseOwnerWasDestroyedInTheSameFrameDoesNothing) {
    BuildDuel();
    LayOutRival(2);
    GiveColumns(0, 3, RUNNER_HOME);
    const eng::Ref<game::BrickLineHead> touched = Stack(1).BrickLineHeads()[0];
    FixedStepScript& script = eng::SceneObject::Create("Script").AddComponent<FixedStepScript>();
    Frames(1);  // the script's first frame
    script.onStep = [&](int step) {
        // Step 0: the runner touches the rival's first column (hit pushed). Step 1: the rival
        // goes, its columns left lying, before the runner's stack serves the hit.
        if (step == 0)
            Root(0).SetPosition(RivalColumnPosition(1));
        if (step == 1)
            eng::Object::DestroyImmediate(*built[1].root);
    };
    eng::Engine::Step(2 * eng::Time::FIXED_DELTA_SECONDS);
    script.onStep = nullptr;
    Frames(2);
    ASSERT_TRUE(touched);
    EXPECT_EQ(ErrorsContaining(""), 0);
    EXPECT_EQ(InfosContaining("HIT INDEX"), 0);
    EXPECT_THAT(ColumnHeights(Stack(0)), ElementsAre(1, 2, 3));
}

TEST_F(BrickManagerTest, AfterAHitOtherColumnsAreIgnoredForASecondButBricksAreNot) {
    BuildArena({{.name = "Red", .isPlayer = true, .position = RUNNER_HOME},
                {.name = "Blue", .position = {0.0f, 0.0f, 0.0f}},
                {.name = "Green", .position = {0.0f, 0.0f, 10.0f}}});
    constexpr glm::vec3 GREEN_ROW{0.0f, 0.0f, 10.0f};
    LayOutRival(3);
    GiveColumns(2, 3, GREEN_ROW, COLUMN_STEP);
    GiveColumns(0, 5, RUNNER_HOME);

    Root(0).SetPosition(RivalColumnPosition(1));
    ASSERT_TRUE(RunUntil([&] { return Stack(1).CurrentBrickCount() == 2; }, 10));
    // This touch would win, 1 brick against 5 columns, but it is ignored because the hit on Blue
    // is less than a second old.
    Root(0).SetPosition(GREEN_ROW + RivalColumnPosition(1));  // Green's first column, within the second
    Frames(10);
    EXPECT_EQ(Stack(2).CurrentBrickCount(), 3);
    GiveColumns(0, 1, GREEN_ROW + glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(Stack(0).CurrentBrickCount(), 6);

    Root(0).SetPosition(RUNNER_HOME);
    // The runner leaves Green's row and waits 1.1 s, longer than the second of ignoring; the same
    // touch then counts and Green goes from 3 columns to 2.
    Seconds(1.1);
    Root(0).SetPosition(GREEN_ROW + RivalColumnPosition(1));
    ASSERT_TRUE(RunUntil([&] { return Stack(2).CurrentBrickCount() == 2; }, 10));
}

TEST_F(BrickManagerTest, OwnColumnTouchedAfterARivalsOneHurtsNobody) {
    BuildDuel();
    LayOutRival(2);
    GiveColumns(0, 3, RUNNER_HOME);
    // Red's second column (still columns stay where they are put) rests on Blue's first: touching
    // both at once pushes a hit for Blue's, and the later contact with Red's own column takes
    // its place in the stack's memory.
    Stack(0).BrickLineHeads()[1]->GetNode().SetPosition(RivalColumnPosition(1));
    Frames(2);
    Root(0).SetPosition(RivalColumnPosition(1));
    Frames(10);
    EXPECT_EQ(InfosContaining("OBJECT BEING HIT : Blue"), 2);  // both of the stack's colliders
    EXPECT_THAT(ColumnHeights(Stack(0)), ElementsAre(1, 2, 3));
    EXPECT_THAT(ColumnHeights(Stack(1)), ElementsAre(1, 2));
    // Reporting a contact and carrying out a hit are separate steps: Blue was logged as touched
    // above, but the column remembered last is Red's own, so the pushed hit comes to nothing.
    EXPECT_EQ(InfosContaining("HIT INDEX"), 0);
}

TEST_F(BrickManagerTest, BricksTouchedInOneStepAreCollectedNewestFirstOnePerFrame) {
    BuildArena({{.name = "Red", .isPlayer = true}});
    std::vector<eng::Ref<game::Brick>> collected;
    game::BrickActionManager::onBrickCollected.Add(
        [&](game::Brick& brick) { collected.emplace_back(brick); });
    const eng::Ref<game::Brick> first = PlaceBrick(red, {0.1f, 0.0f, 0.0f});
    const eng::Ref<game::Brick> second = PlaceBrick(red, {-0.1f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return Stack(0).CurrentBrickCount() == 2; }));
    ASSERT_EQ(collected.size(), 2u);
    // The pool hands out the brick given back last: `first` was made later than `second`.
    const bool firstIsNewer = first->InstanceId() > second->InstanceId();
    // The expected order follows the age of the objects, not the order in which this test placed
    // them.
    EXPECT_EQ(collected[0], firstIsNewer ? first : second);
    EXPECT_THAT(ColumnHeights(Stack(0)), ElementsAre(1, 2));
}

TEST_F(BrickManagerTest, ContactsThatPushNoAction) {
    BuildDuel(false);
    LayOutRival(2);
    GiveColumns(0, 3, RUNNER_HOME);
    // Close enough to touch Red, but a brick is collected by the identity it carries, so the count
    // stays at 3.
    PlaceBrick(blue, RUNNER_HOME + glm::vec3(0.0f, 0.0f, 0.1f));  // another identity's brick
    Frames(10);
    EXPECT_EQ(Stack(0).CurrentBrickCount(), 3);

    // A column that belongs to nobody yet.
    kit->ColumnPrefab()->Instantiate(RUNNER_HOME + glm::vec3(0.0f, 0.0f, 0.2f), glm::quat(1, 0, 0, 0));
    Frames(10);
    EXPECT_EQ(InfosContaining("OBJECT HIT"), 0);
    EXPECT_EQ(Stack(0).CurrentBrickCount(), 3);
}

TEST_F(BrickManagerTest, WallsAreToldApartByTheirTag) {
    BuildArena({{.name = "Blue", .position = {0.0f, 0.0f, 0.0f}}});
    eng::Scene& scene = eng::SceneManager::ActiveScene();
    // The walls are one unit thick and centred 5 units out, so their inner faces are at 4.5 and a
    // root set 4.6 out overlaps them.
    kit->BuildWall(scene, {5.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 10.0f}, game::Defs::TAG_WALL_AI);
    kit->BuildWall(scene, {-5.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 10.0f}, game::Defs::TAG_WALL_PLAYER);
    kit->BuildWall(scene, {0.0f, 0.5f, 5.0f}, {10.0f, 2.0f, 1.0f}, "Untagged");
    int aiWalls = 0;
    int playerWalls = 0;
    Stack(0).onHitAiWall.Add([&] { ++aiWalls; });
    Stack(0).onHitPlayerWall.Add([&] { ++playerWalls; });
    Frames(2);

    Root(0).SetPosition({0.0f, 0.0f, 4.6f});
    Frames(5);
    EXPECT_EQ(aiWalls + playerWalls, 0);
    EXPECT_EQ(HapticsOf(eng::HapticKind::Rigid), 0);

    Root(0).SetPosition({4.6f, 0.0f, 0.0f});
    Frames(5);
    // Five frames of contact still give one callback: the wall is reported when touched, not for
    // each frame of overlap.
    EXPECT_EQ(aiWalls, 1);
    EXPECT_EQ(HapticsOf(eng::HapticKind::Rigid), 1);  // for a computer-driven character too

    Root(0).SetPosition({-4.6f, 0.0f, 0.0f});
    Frames(5);
    EXPECT_EQ(playerWalls, 1);
}

TEST_F(BrickManagerTest, FullStackSpendsTheBrickAndKeepsReacting) {
    game::ArenaKit::Settings settings = StillColumns();
    settings.positionCount = 3;  // room for two columns
    BuildArena({{.name = "Red", .isPlayer = true}}, settings);
    GiveColumns(0, 2, {0.0f, 0.0f, 0.0f});
    PlaceBrick(red, Root(0).Position());
    Seconds(0.5);
    EXPECT_THAT(ColumnHeights(Stack(0)), ElementsAre(1, 2));
    EXPECT_EQ(WarningsContaining("STACK FULL : Red"), 1);
    EXPECT_EQ(ErrorsContaining(""), 0);

    const eng::Ref<game::Brick> next = PlaceBrick(red, Root(0).Position());
    Seconds(0.5);
    EXPECT_FALSE(next->GetSceneObject().ActiveSelf());     // still collected: the stack reacts
    EXPECT_EQ(WarningsContaining("STACK FULL : Red"), 1);  // said once while it stays full
}

struct StaleCollectCase {
    const char* name;
    bool sameIdentity;  // the reused brick comes back in the collector's identity
};

class BrickManagerStaleCollectTest : public BrickManagerTest,
                                     public ::testing::WithParamInterface<StaleCollectCase> {};

// One contact can lead to two collects of the same brick, and the second may run after the pool
// has handed that brick out again. The case with the same identity matters because comparing
// identities alone could not tell the stale collect from a valid one.
TEST_P(BrickManagerStaleCollectTest, SecondCollectOfOneContactLeavesTheReusedBrickAlone) {
    BuildArena({{.name = "Red", .isPlayer = true}});
    std::vector<eng::Ref<game::Brick>> collected;
    game::BrickActionManager::onBrickCollected.Add(
        [&](game::Brick& brick) { collected.emplace_back(brick); });
    const eng::Ref<game::Brick> touched = PlaceBrick(red, Root(0).Position());
    ASSERT_TRUE(RunUntil([&] { return !collected.empty(); }));

    // The pool hands the collected brick out again before the contact's second collect runs.
    const glm::vec3 elsewhere{6.0f, 0.0f, 6.0f};
    const eng::Ref<game::Brick> reused = PlaceBrick(GetParam().sameIdentity ? red : blue, elsewhere);
    // The later checks mean something only if the pool returned the very same brick, so the test
    // stops here otherwise.
    ASSERT_EQ(reused, touched);
    Seconds(0.5);
    EXPECT_EQ(collected.size(), 1u);
    EXPECT_TRUE(reused->GetSceneObject().ActiveSelf());
    EXPECT_EQ(reused->GetNode().Position(), elsewhere);
    EXPECT_THAT(ColumnHeights(Stack(0)), ElementsAre(1));
}

// The last argument turns each case's name into part of the test's name, which GoogleTest requires
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Reuse, BrickManagerStaleCollectTest,
                         ::testing::Values(StaleCollectCase{"SameIdentity", true},
                                           StaleCollectCase{"OtherIdentity", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(BrickManagerTest, KnockOutRightAfterACollectionCancelsItsColumnAndCount) {
    BuildDuel(false);
    GiveColumns(1, 3, {0.0f, 0.0f, 10.0f});
    GiveColumns(0, 1, RUNNER_HOME);
    std::vector<std::string> events;
    Stack(0).onBrickCountChanged.Add([&](int count) { events.push_back("count " + std::to_string(count)); });
    Stack(0).onKilled.Add([&] { events.push_back("killed"); });
    Stack(0).onBrickCollected.Add([&] { events.push_back("collected"); });

    PlaceBrick(red, Root(0).Position());
    ASSERT_TRUE(RunUntil([&] { return !events.empty(); }));
    // Within the tenth of a second before the new column, Blue takes Red's only column.
    Root(1).SetPosition(Stack(0).BrickLineHeads()[0]->GetNode().Position() + glm::vec3(0.3f, 0.0f, 0.0f));
    // Five frames last about 0.083 s, less than the 0.1 s delay, so the knock-out must land while
    // the new column is still pending.
    ASSERT_TRUE(RunUntil([&] { return events.size() >= 3; }, 5));
    // Half a second runs well past the delay; a column that was not cancelled would add a further
    // count event.
    Seconds(0.5);
    EXPECT_THAT(events, ElementsAre("collected", "count 0", "killed"));
    EXPECT_EQ(Stack(0).CurrentBrickCount(), 0);
    EXPECT_FALSE(built[0].root->ActiveSelf());
    EXPECT_EQ(ErrorsContaining(""), 0);
}

TEST_F(BrickManagerTest, BadIdentityLayerIsReportedAndTheStackGoesOnCollecting) {
    BuildArena({{.name = "Red", .isPlayer = true}});
    red->layerOfPlayer = 40;
    GiveColumns(0, 2, {0.0f, 0.0f, 0.0f});
    ASSERT_THAT(ColumnHeights(Stack(0)), ElementsAre(1, 2));
    // One report for each of the two columns. The column falls back to the default layer and is
    // filled all the same.
    EXPECT_EQ(ErrorsContaining("layerOfPlayer 40 is not a layer"), 2);
    EXPECT_EQ(Stack(0).BrickLineHeads()[0]->GetSceneObject().Layer(), eng::LayerMask::DEFAULT_LAYER);
}

TEST_F(BrickManagerTest, BadIgnoreLayerIsReportedAndTheKnockOutStillHappens) {
    BuildDuel();
    LayOutRival(2);
    // The value is treated as a layer number, as the expected message shows, and being refused
    // must not stop the kill that follows.
    level.gameManager->interactionIgnoreLayer.value = 4096;
    std::vector<std::string> events;
    Stack(0).onKilled.Add([&] { events.push_back("killed"); });
    // Red has no columns here, so Blue's one-brick column is enough to knock it out.
    Root(0).SetPosition(RivalColumnPosition(1));
    ASSERT_TRUE(RunUntil([&] { return !events.empty(); }, 10));
    EXPECT_EQ(ErrorsContaining("interactionIgnoreLayer 4096 is not a layer"), 1);
}

}  // namespace

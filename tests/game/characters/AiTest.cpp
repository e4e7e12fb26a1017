// A rival's pilot and decisions: the attack threshold and the chase it starts, the steering at the
// chased rival, the decision roll and its one verdict per period, the waypoint skip, the
// off-platform re-route and its guard, and a near brick's one-point route.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/bricks/RandomPointGeneratorOnRectangularArea.h"
#include "game/characters/AiLogic.h"
#include "game/characters/AiManager.h"
#include "game/characters/Point.h"
#include "game/characters/WayPointCalculator.h"
#include "game/flow/GameManager.h"
#include "game/flow/Timer.h"
#include "tests/support/ArenaTest.h"
#include "tests/support/VectorExpect.h"

namespace {

constexpr float PLATFORM_SIDE = 20.0f;

class AiTest : public test::ArenaTest {
protected:
    // A threshold range that always draws 6.7, and rolls that always end a chase.
    static game::ArenaKit::PilotSettings Pilot() {
        game::ArenaKit::PilotSettings pilot;
        pilot.firstAttackBrickCount = {6.7f, 6.7f};
        pilot.aggression = -1.0f;
        pilot.decisionSeconds = 3.0f;
        pilot.routeJitter = 0.8f;
        pilot.searchBuffer = 16;
        return pilot;
    }

    void Build(const std::vector<game::ArenaKit::CharacterSettings>& characters) {
        eng::Random::InitState(3);
        levelSettings.matchSeconds = 600.0f;
        platformSize = glm::vec2(PLATFORM_SIDE, PLATFORM_SIDE);
        BuildArena(characters);
    }

    game::AiManager& PilotOf(int character) { return *built.at(static_cast<size_t>(character)).aiManager; }
    game::AiLogic& LogicOf(int character) { return *built.at(static_cast<size_t>(character)).aiLogic; }
    const game::WayPointCalculator& RouteOf(int character) {
        return *Root(character).Owner().GetComponent<game::WayPointCalculator>();
    }
    static int Attacks() { return InfosContaining("ATTACK"); }
};

TEST_F(AiTest, TheChaseStartsAtTheTruncatedThresholdAndOneFailedRollSendsTheRivalToTheCentre) {
    Build({{.name = "Blue", .position = {0.0f, 0.0f, 8.0f}, .pilot = Pilot()},
           {.name = "Red", .isPlayer = true, .position = {-6.0f, 0.0f, 0.0f}}});
    EXPECT_EQ(LogicOf(0).TempTargetBrickCountToAttack(), 6);
    std::vector<std::pair<int, bool>> chasingAtCount;
    Stack(0).onBrickCountChanged.Add(
        [&](int count) { chasingAtCount.emplace_back(count, PilotOf(0).FollowsLiveTarget()); });
    std::vector<const eng::SceneObject*> chased;
    PilotOf(0).onChaseStarted.Add(
        [&](const eng::Ref<eng::SceneObject>& target) { chased.push_back(target.Get()); });
    int givenUp = 0;
    LogicOf(0).onChaseGivenUp.Add([&] { ++givenUp; });

    GiveColumns(0, 9, {0.0f, 0.0f, 8.0f}, {0.4f, 0.0f, 0.0f});
    const std::vector<std::pair<int, bool>> expected{{1, false}, {2, false}, {3, false},
                                                     {4, false}, {5, false}, {6, true},
                                                     {7, true},  {8, true},  {9, true}};
    EXPECT_EQ(chasingAtCount, expected);
    EXPECT_EQ(PilotOf(0).LiveTarget().Get(), &Root(1).Owner());
    // One draw for each count from the threshold on, the only other character every time.
    EXPECT_EQ(chased, std::vector<const eng::SceneObject*>(4, &Root(1).Owner()));
    EXPECT_EQ(givenUp, 0);
    // A timer merely started, never restarted, would have ended the chase a frame after it began.
    EXPECT_EQ(Attacks(), 0);

    Seconds(3.0);
    // Later count changes drew new rivals but did not register the timer again: one verdict.
    EXPECT_EQ(Attacks(), 1);
    EXPECT_EQ(givenUp, 1);
    EXPECT_EQ(LogicOf(0).TempTargetBrickCountToAttack(), 6 + 9);
    EXPECT_FALSE(PilotOf(0).FollowsLiveTarget());
    ASSERT_FALSE(RouteOf(0).Points().empty());
    const glm::vec3 last = RouteOf(0).Points().back()->GetNode().Position();
    EXPECT_LT(glm::length(last), 3.0f);  // within a spacing of the centre
    Seconds(4.0);
    EXPECT_EQ(Attacks(), 1);
}

TEST_F(AiTest, WithNobodyElseToChaseTheRivalGoesOnCollecting) {
    Build({{.name = "Blue", .position = {0.0f, 0.0f, 8.0f}, .pilot = Pilot()}});
    GiveColumns(0, 7, {0.0f, 0.0f, 8.0f}, {0.4f, 0.0f, 0.0f});
    EXPECT_FALSE(PilotOf(0).FollowsLiveTarget());
    EXPECT_FALSE(Root(0).Owner().GetComponent<game::AiLogic::Timer>()->IsRunning());
    EXPECT_EQ(ErrorsContaining(""), 0);
}

TEST_F(AiTest, AChaserSteersAtItsRivalUntilWithinReach) {
    Build({{.name = "Blue", .turnSpeed = 60.0f, .pilot = Pilot()},  // a full turn per step, no run
           {.name = "Red", .isPlayer = true, .position = {5.0f, 0.0f, 0.0f}}});
    PilotOf(0).SetTarget({}, Root(1).Owner(), true);
    level.gameManager->isGameStarted = true;
    Frames(1);
    test::ExpectNear(Root(0).Forward(), {1.0f, 0.0f, 0.0f});
    Root(1).SetPosition({-5.0f, 0.0f, 0.0f});
    Frames(1);
    test::ExpectNear(Root(0).Forward(), {-1.0f, 0.0f, 0.0f});
    Root(1).SetPosition({0.0f, 0.0f, 0.9f});  // within the reach of 1: left alone
    Frames(3);
    test::ExpectNear(Root(0).Forward(), {-1.0f, 0.0f, 0.0f});
}

TEST_F(AiTest, APointNotReachedWithinTwoSecondsOfSteeringIsSkipped) {
    Build({{.name = "Blue", .turnSpeed = 5.0f, .pilot = Pilot()}});  // no speed: it reaches nothing
    PilotOf(0).SetTarget({0.0f, 0.0f, 15.0f}, {}, false);
    ASSERT_EQ(RouteOf(0).Points().size(), 5u);
    level.gameManager->isGameStarted = true;
    const int skips[][2] = {{115, 0}, {125, 1}, {235, 1}, {245, 2}};  // frames since the start, counter
    int frames = 0;
    for (const auto& [frame, counter] : skips) {
        Frames(frame - frames);
        frames = frame;
        EXPECT_EQ(PilotOf(0).Counter(), counter) << "after " << frame << " frames";
    }
}

TEST_F(AiTest, OffThePlatformTheRivalReRoutesAtMostOnceASecond) {
    Build({{.name = "Blue", .position = {12.0f, 0.0f, 0.0f}, .pilot = Pilot()}});
    int reRoutes = 0;
    level.gameManager->RandomPointOnPlatform()->getRandomPos.Add([&] {
        ++reRoutes;
        return glm::vec3(0.0f);
    });
    Frames(30);
    EXPECT_EQ(reRoutes, 0);  // the match has not started

    level.gameManager->isGameStarted = true;
    Frames(1);
    EXPECT_EQ(reRoutes, 1);
    EXPECT_FALSE(RouteOf(0).Points().empty());
    Root(0).SetPosition({0.0f, 0.0f, 0.0f});
    Frames(10);
    Root(0).SetPosition({12.0f, 0.0f, 0.0f});  // out again within half a second
    Frames(10);
    EXPECT_EQ(reRoutes, 1);
    Frames(150 - 21);  // 2.5 s after the first exit: re-routed after about 1 and 2 s
    EXPECT_EQ(reRoutes, 3);
}

TEST_F(AiTest, ABrickBetweenOneAndTwoSpacingsAwayGetsARouteThatIsFollowed) {
    Build({{.name = "Blue", .speed = 3.0f, .turnSpeed = 8.0f, .pilot = Pilot()}});
    PlaceBrick(blue, {0.0f, 0.0f, -4.5f});  // behind the rival
    level.gameManager->isGameStarted = true;
    EXPECT_TRUE(RunUntil([&] { return Stack(0).CurrentBrickCount() == 1; }, 300));
    EXPECT_LE(eng::SceneManager::ActiveScene().FindObjectsOfType<game::Point>(true).size(), 1u);
}

}  // namespace

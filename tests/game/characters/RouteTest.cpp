// Waypoint routes: how many points a route gets, where they stand and which of them waver;
// routes appended to routes; points going back to their pool; progress along a fixed list.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Euler.h"
#include "game/characters/Point.h"
#include "game/characters/WayPointCalculator.h"
#include "game/characters/WayPointFollower.h"
#include "tests/support/ArenaTest.h"
#include "tests/support/VectorExpect.h"

namespace {

constexpr float SPACING = 3.0f;
constexpr float JITTER = 0.5f;

class RouteTest : public test::ArenaTest {
protected:
    void Build() {
        eng::Random::InitState(11);
        BuildArena({}, StillColumns(), [this](eng::Scene& scene) {
            _calculator = scene.CreateObject("Route").AddComponent<game::WayPointCalculator>();
            _calculator->SetMaxDistanceBetweenPoints(SPACING);
            _calculator->SetRandomVal(JITTER);
        });
    }

    static size_t PointObjects() {
        return eng::SceneManager::ActiveScene().FindObjectsOfType<game::Point>(true).size();
    }

    eng::Ref<game::WayPointCalculator> _calculator;
};

TEST_F(RouteTest, ARouteHasAPointPerWholeSpacingAndOnlyTheEarlyOnesWaver) {
    Build();
    const glm::vec3 start{1.0f, 0.0f, -2.0f};
    const glm::vec3 along{0.6f, 0.0f, 0.8f};  // a diagonal, so sideways is no world axis
    struct Case {
        float distance;
        int nodeCount;                 // also what a route that lays nothing leaves
        float distanceBetweenPoints;   // likewise
        std::vector<float> alongLine;  // where each point stands on the line, before any push
    };
    const Case cases[] = {
        {10.0f, 3, 10.0f / 3.0f, {3.0f, 6.0f, 9.0f}},
        {3.0f, 1, 1.0f, {3.0f}},  // a single point, right on the end
        {2.9f, 1, 1.0f, {}},      // nearer than the spacing: nothing laid, nothing changed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        _calculator->ClearRoute();
        _calculator->CalculateRandomRoute(start, start + along * c.distance);
        EXPECT_EQ(_calculator->NodeCount(), c.nodeCount);
        EXPECT_NEAR(_calculator->DistanceBetweenPoints(), c.distanceBetweenPoints, 1e-5f);
        const auto& points = _calculator->Points();
        ASSERT_EQ(points.size(), c.alongLine.size());
        for (size_t i = 0; i < points.size(); ++i) {
            const glm::vec3 onLine = start + along * c.alongLine[i];
            const glm::vec3 push = points[i]->GetNode().Position() - onLine;
            EXPECT_NEAR(glm::dot(push, along), 0.0f, 1e-4f) << "point " << i;
            EXPECT_NEAR(push.y, 0.0f, 1e-5f) << "point " << i;
            const bool wavers = i + 2 < points.size();
            if (wavers) {
                EXPECT_GT(glm::length(push), 0.0f) << "point " << i;
                EXPECT_LE(glm::length(push), JITTER + 1e-5f) << "point " << i;
            } else {
                EXPECT_LT(glm::length(push), 1e-5f) << "point " << i;
            }
        }
        // Every point but the last faces the next one along the line; the last keeps its turn.
        if (points.size() >= 2)
            test::ExpectNear(points[1]->GetNode().Forward(), along);
        if (points.size() == 1)
            test::ExpectNear(points[0]->GetNode().Forward(), {0.0f, 0.0f, 1.0f});
    }
}

TEST_F(RouteTest, ASecondRouteIsAppendedAndTurnsAndPushesTheFirstOnesLastPoint) {
    Build();
    _calculator->CalculateRandomRoute({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f});
    _calculator->CalculateRandomRoute({0.0f, 0.0f, 3.0f}, {6.0f, 0.0f, 3.0f});
    const auto& points = _calculator->Points();
    ASSERT_EQ(points.size(), 3u);
    const glm::vec3 first = points[0]->GetNode().Position();
    // Now facing +X, it was pushed along its new right axis, which is the world's Z.
    test::ExpectNear(points[0]->GetNode().Forward(), {1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(first.x, 0.0f, 1e-5f);
    EXPECT_NE(first.z, 3.0f);
    EXPECT_LE(std::abs(first.z - 3.0f), JITTER);
}

TEST_F(RouteTest, ClearedRoutesGiveTheirPointsBackSoThePoolStopsGrowing) {
    Build();
    for (int route = 0; route < 50; ++route) {
        _calculator->ClearRoute();
        _calculator->CalculateRandomRoute({0.0f, 0.0f, 0.0f},
                                          {0.0f, 0.0f, 3.0f + static_cast<float>(route % 4) * 3.0f});
    }
    EXPECT_EQ(PointObjects(), 4u);  // the longest route held four
    _calculator->ClearRoute();
    EXPECT_TRUE(_calculator->Points().empty());
    for (const auto& point : eng::SceneManager::ActiveScene().FindObjectsOfType<game::Point>(true))
        EXPECT_FALSE(point->GetSceneObject().ActiveSelf());
}

using FollowerTest = test::HeadlessTest;

TEST_F(FollowerTest, MovesOnWhenAPointIsReachedAndStaysOnTheLast) {
    eng::Ref<game::WayPointFollower> follower;
    std::vector<eng::Ref<game::Point>> points;
    LoadScene([&](eng::Scene& scene) {
        for (int i = 0; i < 3; ++i) {
            points.push_back(scene.CreateObject("Point").AddComponent<game::Point>());
            points.back()->GetNode().SetPosition({0.0f, 0.0f, 2.0f * static_cast<float>(i + 1)});
        }
        follower = scene.CreateObject("Follower").AddComponent<game::WayPointFollower>();
        follower->wayPoints = points;
    });
    eng::Node& node = follower->GetNode();
    Frames(3);
    EXPECT_EQ(follower->CurrentWayPoint(), 0);
    node.SetPosition({0.0f, 0.0f, 2.0f - 0.1f});  // exactly at the reach distance: not reached
    Frames(1);
    EXPECT_EQ(follower->CurrentWayPoint(), 0);
    for (int i = 0; i < 3; ++i) {
        node.SetPosition(points[static_cast<size_t>(i)]->GetNode().Position());
        Frames(2);
    }
    EXPECT_EQ(follower->CurrentWayPoint(), 2);
}

}  // namespace

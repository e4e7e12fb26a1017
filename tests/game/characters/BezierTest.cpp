/*
 * Checks the four-node path and the mover that carries a target along it. CalculateRandomPath
 * places the nodes, and StartFollowing then advances a parameter from 0 to 1 at a fixed rate,
 * reading the nodes anew each frame. The parameter is shared by all runs of one mover, so
 * overlapping runs add up. Distances are worked out for frames of 1/60 s.
 */
#include "game/characters/Bezier.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/characters/BezierPoints.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using test::ExpectNear;

class BezierTest : public test::HeadlessTest {
protected:
    void Build(float speedMult = 0.5f, int nodeCount = 4) {
        LoadScene([&](eng::Scene& scene) {
            eng::SceneObject& route = scene.CreateObject("Route");
            _points = eng::Ref<game::BezierPoints>(route.AddComponent<game::BezierPoints>());
            std::vector<eng::Ref<eng::SceneObject>> nodes;
            for (int i = 0; i < nodeCount; ++i)
                nodes.emplace_back(scene.CreateObject("Node" + std::to_string(i), &route.GetNode()));
            _points->SetPoints(nodes);
            _target = eng::Ref<eng::SceneObject>(scene.CreateObject("Target"));
            _bezier = eng::Ref<game::Bezier>(scene.CreateObject("Mover").AddComponent<game::Bezier>());
            _bezier->SetTarget(_target);
            _bezier->SetSpeedMult(speedMult);
        });
        // Gives the new components their first frame before a test uses them.
        Frames(1);
    }
    glm::vec3 Node(size_t i) const { return _points->Points()[i]->GetNode().Position(); }
    float TargetZ() const { return _target->GetNode().Position().z; }

    eng::Ref<game::BezierPoints> _points;
    eng::Ref<game::Bezier> _bezier;
    eng::Ref<eng::SceneObject> _target;
};

// In the second case the segment is (3, 6, 0), so a third along it is (2, 4, 3). A segment without
// length puts all four nodes on one point, and three nodes are too few.
TEST_F(BezierTest, ThePathsInnerNodesSitAThirdAndTwoThirdsAlongTheSegment) {
    struct Case {
        glm::vec3 first;
        glm::vec3 last;
        glm::vec3 second;
        glm::vec3 third;
    };
    for (const Case& c :
         {Case{{0, 0, 0}, {0, 0, 9}, {0, 0, 3}, {0, 0, 6}}, Case{{1, 2, 3}, {4, 8, 3}, {2, 4, 3}, {3, 6, 3}},
          Case{{5, 1, 5}, {5, 1, 5}, {5, 1, 5}, {5, 1, 5}}}) {
        Build();
        _points->CalculateRandomPath(c.first, c.last);
        ExpectNear(Node(0), c.first);
        ExpectNear(Node(1), c.second);
        ExpectNear(Node(2), c.third);
        ExpectNear(Node(3), c.last);
    }
    Build(0.5f, 3);
    EXPECT_THROW(_points->CalculateRandomPath({0, 0, 0}, {0, 0, 9}), eng::IndexOutOfRangeError);
}

// Evenly spaced nodes make the curve a straight line covered at constant speed, so position is
// simply 9 times the parameter.
TEST_F(BezierTest, ARunMovesAtASteadyParameterRateAndEndsJustPastTheEnd) {
    Build(0.5f);
    _points->CalculateRandomPath({0, 0, 0}, {0, 0, 9});
    constexpr float STEP = 9.0f * 0.5f / 60.0f;  // a frame's travel
    _bezier->StartFollowing(_points);
    EXPECT_NEAR(TargetZ(), STEP, 1e-4f);  // the first step runs in the frame of the call
    // With the step made by the call this is 60 steps of 0.5 / 60, hence the parameter 0.5.
    Frames(59);
    EXPECT_NEAR(_bezier->TParam(), 0.5f, 1e-4f);
    EXPECT_NEAR(TargetZ(), 4.5f, 1e-3f);

    // About two seconds in all; the last position lies at most a frame's travel past the end.
    int frames = 59;  // since the call
    float last = 0.0f;
    // The parameter drops back to 0 when the run ends, which serves as the end signal; the limit
    // of 200 stops the loop if that never happens.
    while (_bezier->TParam() != 0.0f && frames < 200) {
        last = TargetZ();
        Frames(1);
        ++frames;
    }
    // 120 steps reach 1, and rounding may call for one more.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 121);
    EXPECT_GT(last, 9.0f - 1e-3f);
    EXPECT_LT(last, 9.0f + STEP + 1e-4f);
    Frames(5);
    EXPECT_EQ(TargetZ(), last);

    // A finished run starts again from 0.
    _bezier->StartFollowing(_points);
    EXPECT_NEAR(TargetZ(), STEP, 1e-4f);
}

TEST_F(BezierTest, MovingTheNodesBendsTheRunAndASecondCallDoublesItsPace) {
    Build(0.5f);
    _points->CalculateRandomPath({0, 0, 0}, {0, 0, 9});
    _bezier->StartFollowing(_points);
    Frames(29);
    _points->CalculateRandomPath({0, 0, 0}, {6, 0, 0});
    Frames(1);
    // 31 steps have run, the call's own and 30 frames, so x is 6 * 31 / 120 = 1.55 on the new
    // line.
    ExpectNear(_target->GetNode().Position(), {6.0f * 31.0f / 120.0f, 0, 0}, 1e-3f);

    // Back to 0 with the first run still going: one step now, then two a frame.
    _bezier->StartFollowing(_points);
    Frames(1);
    // One step from the call plus one from each of the two runs makes three.
    EXPECT_NEAR(_bezier->TParam(), 3.0f * 0.5f / 60.0f, 1e-5f);
}

}  // namespace

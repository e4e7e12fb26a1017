// The follow offset that grows with the player's stack.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FollowRig.h"
#include "game/bricks/BrickManager.h"
#include "game/camera/CameraController.h"
#include "tests/support/ArenaTest.h"
#include "tests/support/OwnedEventTestPeer.h"
#include "tests/support/VectorExpect.h"

namespace {

constexpr glm::vec3 START_OFFSET{0.0f, 10.0f, -8.0f};

class CameraControllerTest : public test::ArenaTest {
protected:
    void Build(game::MinMaxValue growth, int maxBrickToCollect) {
        // Build runs repeatedly within one test, and the scene callback reads built[0]; leftovers
        // of an earlier arena would be picked up instead of the new character.
        built.clear();
        BuildArena({{.name = "Red", .isPlayer = true}}, StillColumns(), [&](eng::Scene& scene) {
            eng::SceneObject& rigObject = scene.CreateObject("Rig");
            eng::FollowRig& rig = rigObject.AddComponent<eng::FollowRig>();
            rig.followTarget = built[0].root;
            rig.SetFollowOffset(START_OFFSET);
            _rig = rig;
            game::CameraController& controller = rigObject.AddComponent<game::CameraController>();
            controller.SetVCam(rig);
            controller.SetBrickManager(built[0].brickManager);
            controller.SetOffset(growth);
            controller.SetMaxBrickToCollect(maxBrickToCollect);
            _controller = controller;
        });
    }

    void CountChanges(int count) { eng::OwnedEventTestPeer::Invoke(Stack(0).onBrickCountChanged, count); }

    eng::Ref<eng::FollowRig> _rig;
    eng::Ref<game::CameraController> _controller;
};

TEST_F(CameraControllerTest, TheScaleHeadsForOnePlusTheGrowthsShareOfTheWidth) {
    struct Row {
        int count;
        float goal;
    };
    // Width 1 at 20 bricks: half of it at 10, and on past the count without bound.
    for (const Row row : {Row{10, 1.5f}, Row{40, 3.0f}, Row{0, 1.0f}}) {
        SCOPED_TRACE(row.count);
        Build({1.0f, 2.0f}, 20);
        EXPECT_FLOAT_EQ(_controller->Mult(), 1.0f);
        CountChanges(row.count);
        Seconds(5.0);
        if (row.goal != 1.0f) {
            EXPECT_GT(std::abs(_controller->Mult() - 1.0f), 0.0f);  // on its way
        }
        Seconds(5.5);
        EXPECT_FLOAT_EQ(_controller->Mult(), row.goal);
        const float height = Model(0).Position().y - 0.5f;
        test::ExpectNear(_rig->FollowOffset(), START_OFFSET * row.goal + glm::vec3(0.0f, height, 0.0f));
    }
}

TEST_F(CameraControllerTest, ARangeWithoutWidthOnlyRaisesTheOffsetWithThePlayer) {
    // Equal bounds give a width of 0, hence 1 + 0 * 12 / 20 = 1 whatever the count.
    Build({3.0f, 3.0f}, 20);
    Model(0).SetPosition({0.0f, 2.0f, 0.0f});
    CountChanges(12);
    Seconds(10.5);
    EXPECT_FLOAT_EQ(_controller->Mult(), 1.0f);
    test::ExpectNear(_rig->FollowOffset(), START_OFFSET + glm::vec3(0.0f, 1.5f, 0.0f));
}

// Earlier tweens are not stopped: both run side by side, and the newer, ending last, leaves its goal.
TEST_F(CameraControllerTest, OverlappingChangesEndOnTheNewestGoal) {
    Build({1.0f, 2.0f}, 20);
    CountChanges(20);  // towards 2
    Seconds(1.0);
    CountChanges(5);  // towards 1.25
    // The first tween is now 10.5 s old and the second 9.5 s, so the tween length must lie between
    // the two.
    Seconds(9.5);     // the first has ended; the second still runs
    EXPECT_NE(_controller->Mult(), 1.25f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(_controller->Mult(), 1.25f);
}

}  // namespace

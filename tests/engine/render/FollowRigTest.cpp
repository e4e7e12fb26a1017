/*
 * Drives a follow rig frame by frame on a headless engine and checks where it leaves the camera.
 * SetUp builds a tagged camera, a rig with offset (0, 4, -6) and a player, but gives the rig no
 * target, so each test sets the targets and damping it needs before its first frame. Frames(n)
 * then runs the engine, and the camera is read back from its node. The first frame with a follow
 * target places the camera outright, so tests of damping run one frame before they move anything.
 */
#include "engine/render/FollowRig.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using test::ExpectNear;

// Moves its object in OnLateUpdate, the last moment game code gets in a frame.
class LateMover : public eng::Component {
public:
    // World-space displacement added on each late update. It is not scaled by frame time, so n
    // frames move the object by n * step.
    glm::vec3 step{0.0f};

protected:
    void OnLateUpdate() override { GetNode().Translate(step, eng::Space::World); }
};

// The pointers refer to scene objects made anew in SetUp and do not own them. The player keeps its
// initial position, so the undisturbed follow position equals the offset.
class FollowRigTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::SceneObject& cameraObject = eng::SceneObject::Create("Main Camera");
        cameraObject.SetTag(eng::Camera::MAIN_CAMERA_TAG);
        camera = &cameraObject.AddComponent<eng::Camera>();
        // Far from the follow position (0, 4, -6), so a camera the rig has not touched cannot be
        // mistaken for one it has placed.
        cameraObject.GetNode().SetPosition({100, 100, 100});
        rig = &eng::SceneObject::Create("Rig").AddComponent<eng::FollowRig>();
        rig->SetFollowOffset({0, 4, -6});
        player = &eng::SceneObject::Create("Player");
    }

    glm::vec3 CameraPosition() const { return camera->GetNode().Position(); }

    eng::Camera* camera = nullptr;
    eng::FollowRig* rig = nullptr;
    eng::SceneObject* player = nullptr;
};

TEST_F(FollowRigTest, WithoutTargetsTheCameraIsLeftAlone) {
    const glm::quat rotation = camera->GetNode().Rotation();
    Frames(10);
    EXPECT_EQ(CameraPosition(), glm::vec3(100, 100, 100));
    EXPECT_EQ(camera->GetNode().Rotation(), rotation);
}

TEST_F(FollowRigTest, PlacesTheCameraFirstThenTrailsEachAxisWithItsOwnDamping) {
    rig->followTarget = *player;
    rig->dampingSeconds = {0.0f, 0.5f, 2.0f};
    Frames(1);
    ExpectNear(CameraPosition(), {0, 4, -6});  // no swing in from where the scene put it

    // The follow position becomes (10, 14, 4), which is 10 units away on each axis. The distances
    // covered on y and z can therefore be compared directly.
    player->GetNode().SetPosition({10, 10, 10});
    Frames(30);
    const glm::vec3 halfSecond = CameraPosition();
    EXPECT_FLOAT_EQ(halfSecond.x, 10.0f);  // undamped: rigid
    EXPECT_GT(halfSecond.y, 4.0f);
    EXPECT_LT(halfSecond.y, 14.0f);
    EXPECT_LT(halfSecond.z - -6.0f, halfSecond.y - 4.0f);  // the longer damping lags more

    // Ten seconds at 60 frames a second is five times the longest damping, enough for z to settle
    // within the wider tolerance.
    Frames(600);
    ExpectNear(CameraPosition(), {10, 14, 4}, 1e-2f);
}

TEST_F(FollowRigTest, SeesMovesMadeInAnyLateUpdateOfTheSameFrame) {
    // Created after the rig, so its OnLateUpdate runs after the rig's own phase would have.
    LateMover& mover = player->AddComponent<LateMover>();
    mover.step = {1, 0, 0};
    rig->followTarget = *player;
    rig->dampingSeconds = glm::vec3(0.0f);
    for (int frame = 1; frame <= 5; ++frame) {
        Frames(1);
        ExpectNear(CameraPosition(), player->GetNode().Position() + rig->FollowOffset());
    }
    // Five frames of one unit each. This proves the mover really ran once per frame; with a player
    // standing still the loop above would pass without testing the order.
    EXPECT_FLOAT_EQ(player->GetNode().Position().x, 5.0f);
}

TEST_F(FollowRigTest, ANewOffsetIsApproachedSmoothly) {
    rig->followTarget = *player;
    Frames(1);
    // The camera has already been placed, so this change goes through damping instead of a jump.
    // After one frame y must lie strictly between the old 4 and the new 8.
    rig->SetFollowOffset({0, 8, -12});
    Frames(1);
    const glm::vec3 next = CameraPosition();
    EXPECT_GT(next.y, 4.0f);
    EXPECT_LT(next.y, 8.0f);
    Frames(600);
    ExpectNear(CameraPosition(), {0, 8, -12}, 1e-2f);
}

TEST_F(FollowRigTest, DampingRunsInScaledTime) {
    rig->followTarget = *player;
    Frames(1);
    player->GetNode().SetPosition({0, 0, 20});
    // Five frames leave the camera partway to its new position. Had it already arrived, standing
    // still at time scale zero would prove nothing.
    Frames(5);
    const glm::vec3 frozen = CameraPosition();
    eng::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(CameraPosition(), frozen);
}

TEST_F(FollowRigTest, LooksAtItsTargetFromWhereItStands) {
    eng::SceneObject& lookAt = eng::SceneObject::Create("Head");
    lookAt.GetNode().SetPosition({0, 1, 0});
    rig->followTarget = *player;
    rig->lookAtTarget = lookAt;
    Frames(1);
    // The direction is taken from the followed position, not from the camera's starting point: (0,
    // 1, 0) - (0, 4, -6) = (0, -3, 6) before normalising. It matches only if the rig moves the
    // camera before turning it within the frame.
    const glm::vec3 expectedForward = glm::normalize(glm::vec3(0, 1, 0) - glm::vec3(0, 4, -6));
    ExpectNear(camera->GetNode().Forward(), expectedForward);
    // The look-at target itself seen by the camera is dead centre.
    const glm::vec3 seen = camera->WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(seen.x, eng::Screen::Width() * 0.5f, 1e-2f);
    EXPECT_NEAR(seen.y, eng::Screen::Height() * 0.5f, 1e-2f);

    // Standing on the look target gives no direction: the rotation is kept.
    const glm::quat before = camera->GetNode().Rotation();
    // With a follow target still set, the rig would pull the camera off the look-at point and the
    // zero-length direction would not arise.
    rig->followTarget.Reset();
    camera->GetNode().SetPosition({0, 1, 0});
    Frames(1);
    EXPECT_EQ(camera->GetNode().Rotation(), before);
}

TEST_F(FollowRigTest, DrivesAGivenCameraOrTheMainCameraOfTheMoment) {
    // Has no main camera tag, so the rig can reach it only through the explicit reference set
    // below.
    eng::Camera& other = eng::SceneObject::Create("Other").AddComponent<eng::Camera>();
    rig->followTarget = *player;
    rig->dampingSeconds = glm::vec3(0.0f);
    rig->camera = other;
    Frames(1);
    ExpectNear(other.GetNode().Position(), {0, 4, -6});
    EXPECT_EQ(CameraPosition(), glm::vec3(100, 100, 100));

    rig->camera.Reset();
    camera->SetEnabled(false);  // no main camera at all: nothing moves
    Frames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(100, 100, 100));
    camera->SetEnabled(true);
    Frames(1);
    ExpectNear(CameraPosition(), {0, 4, -6});
}

TEST_F(FollowRigTest, ADestroyedTargetStopsTheFollow) {
    rig->followTarget = *player;
    rig->dampingSeconds = glm::vec3(0.0f);
    Frames(1);
    // The player reference must not be used after the frames below, so the expected position is
    // written out as numbers.
    eng::Object::Destroy(*player);
    Frames(3);
    ExpectNear(CameraPosition(), {0, 4, -6});
    EXPECT_EQ(ErrorsContaining(""), 0);
}

}  // namespace

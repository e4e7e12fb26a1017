// The smoothed follow camera's sideways modes, shake and retarget.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/camera/FollowCamera.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using game::FollowCamera;

// The raw pointers below belong to the loaded scene: each Build replaces them, and they must not
// be used once their object is destroyed.
class FollowCameraTest : public test::HeadlessTest {
protected:
    // A body at `targetAt` and the camera at `cameraAt`; the offset is taken at creation.
    void Build(glm::vec3 targetAt, glm::vec3 cameraAt, FollowCamera::HorizontalFollow mode) {
        LoadScene([&](eng::Scene& scene) {
            _target = &scene.CreateObject("Target").GetNode();
            _target->SetPosition(targetAt);
            // Kinematic, so gravity leaves the target alone and it moves only when a test places
            // it.
            _target->Owner().AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.isKinematic = true});
            eng::SceneObject& cameraObject = scene.CreateObject("Camera");
            // Must come before the FollowCamera is added, because the offset is derived from where
            // the camera stands then.
            cameraObject.GetNode().SetPosition(cameraAt);
            cameraObject.AddComponent<eng::Camera>();
            _follow = &cameraObject.AddComponent<FollowCamera>();
            _follow->SetTarget(_target->Owner().GetComponent<eng::Rigidbody>());
            _follow->SetSpeed(0.2f);
            _follow->horizontalFollowType = mode;
            // This limit is what stops the Gradually mode at x = 2 although the target goes on to
            // x = 5.
            _follow->horizontalClampVal = 2.0f;
            _follow->horizontalFollowLerpMult = 30.0f;
        });
    }

    glm::vec3 CameraPosition() const { return _follow->GetNode().Position(); }

    eng::Node* _target = nullptr;
    FollowCamera* _follow = nullptr;
};

// Depth follows in every mode: a target at z = 3 with an offset of -4 settles the camera at -1.
// Sideways, None stays at 0, Instant reaches 5 and Gradually is held at the clamp.
TEST_F(FollowCameraTest, SidewaysFollowingByMode) {
    struct Row {
        FollowCamera::HorizontalFollow mode;
        float settledX;
    };
    // The target steps from x = 0 to x = 5 with the camera straight above and behind it.
    for (const Row row :
         {Row{FollowCamera::HorizontalFollow::None, 0.0f}, Row{FollowCamera::HorizontalFollow::Instant, 5.0f},
          Row{FollowCamera::HorizontalFollow::Gradually, 2.0f}}) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        Build({0.0f, 0.0f, 0.0f}, {0.0f, 6.0f, -4.0f}, row.mode);
        test::ExpectNear(_follow->offset, {0.0f, 6.0f, -4.0f});
        _target->SetPosition({5.0f, 0.0f, 3.0f});
        // Long enough for the smoothing to die out; the remainder is covered by the wider
        // tolerance.
        Seconds(6.0);
        test::ExpectNear(CameraPosition(), {row.settledX, 6.0f, -1.0f}, 1e-3f);
    }
}

TEST_F(FollowCameraTest, FollowingOffOrWithoutATargetLeavesTheCamera) {
    Build({0.0f, 0.0f, 0.0f}, {1.0f, 6.0f, -4.0f}, FollowCamera::HorizontalFollow::Instant);
    _follow->follow = false;
    _target->SetPosition({0.0f, 0.0f, 10.0f});
    Seconds(1.0);
    test::ExpectNear(CameraPosition(), {1.0f, 6.0f, -4.0f});

    _follow->follow = true;
    // Following is on again at this point, so only the vanished target can keep the camera still.
    eng::Object::DestroyImmediate(_target->Owner());
    Seconds(1.0);
    test::ExpectNear(CameraPosition(), {1.0f, 6.0f, -4.0f});
    // The empty text matches every error, so this demands that none was logged at all.
    EXPECT_EQ(ErrorsContaining(""), 0);
}

TEST_F(FollowCameraTest, ReTargetKeepsThePresentPlacementAndShakeEndsWhereItBegan) {
    Build({0.0f, 0.0f, 0.0f}, {0.0f, 6.0f, -4.0f}, FollowCamera::HorizontalFollow::Instant);
    Frames(2);
    eng::Node& other = eng::SceneManager::ActiveScene().CreateObject("Other").GetNode();
    other.SetPosition({10.0f, 0.0f, 0.0f});
    other.Owner().AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.isKinematic = true});
    _follow->ReTarget(other);
    // The new offset is camera minus target, (0, 6, -4) - (10, 0, 0), so the switch itself causes
    // no jump.
    test::ExpectNear(_follow->offset, {-10.0f, 6.0f, -4.0f});
    other.SetPosition({10.0f, 0.0f, 5.0f});
    Seconds(3.0);
    // The target's new z of 5 with the offset -4 gives 1, while x stays at 10 - 10 = 0.
    test::ExpectNear(CameraPosition(), {0.0f, 6.0f, 1.0f}, 1e-3f);

    const glm::quat before = _follow->GetNode().Rotation();
    _follow->CameraShake();
    Frames(2);
    // Passing true completes the shake rather than cutting it off midway, which is what brings the
    // rotation back. The result is the number of tweens killed.
    EXPECT_EQ(eng::Tweens::Kill(FollowCamera::SHAKE_TWEEN_ID, true), 1);
    Frames(1);
    // The dot product of two unit quaternions is 1 when they describe the same rotation.
    EXPECT_NEAR(glm::dot(before, _follow->GetNode().Rotation()), 1.0f, 1e-5f);
}

}  // namespace

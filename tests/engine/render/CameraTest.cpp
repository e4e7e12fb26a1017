#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/VectorExpect.h"

namespace {

constexpr float TOLERANCE = 1e-3f;

using test::ExpectNear;

// A landscape screen with an aspect of 2 keeps the expected pixels easy to derive by hand.
class CameraTest : public test::HeadlessTest {
protected:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 400;

    void SetUp() override {
        HeadlessTest::SetUp();
        eng::Screen::SetSize(WIDTH, HEIGHT);
    }

    static eng::Camera& MakeCamera(const std::string& name,
                                   const std::string& tag = eng::Camera::MAIN_CAMERA_TAG) {
        eng::SceneObject& object = eng::SceneObject::Create(name);
        object.SetTag(tag);
        return object.AddComponent<eng::Camera>();
    }
};

TEST_F(CameraTest, MainIsTheFirstRunningTaggedCameraInCreationOrder) {
    EXPECT_FALSE(eng::Camera::Main());
    MakeCamera("Untagged", "Untagged");
    EXPECT_FALSE(eng::Camera::Main());

    eng::Camera& first = MakeCamera("First");
    eng::Camera& second = MakeCamera("Second");
    EXPECT_EQ(eng::Camera::Main().Get(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(eng::Camera::Main().Get(), &second);
    first.SetEnabled(true);
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(eng::Camera::Main().Get(), &second);
    first.GetSceneObject().SetActive(true);
    EXPECT_EQ(eng::Camera::Main().Get(), &first);

    eng::Object::DestroyImmediate(first.GetSceneObject());
    EXPECT_EQ(eng::Camera::Main().Get(), &second);
}

TEST_F(CameraTest, WorldToScreenPointOfKnownPoints) {
    eng::Camera& camera = MakeCamera("Camera");  // at the origin, looking along +Z, 60 degrees vertically
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f;  // of the view at distance 10
    const struct {
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {{0, 0, 10}, {400, 200, 10}},                          // centre
        {{0, halfHeight, 10}, {400, 400, 10}},                 // top edge: y is up
        {{2 * halfHeight, 0, 10}, {800, 200, 10}},             // right edge: +X is right
        {{-halfHeight, -halfHeight / 2, 10}, {200, 100, 10}},  // a quarter in from the bottom left
        {{0, 0, 25}, {400, 200, 25}},                          // z is the distance in front
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, TOLERANCE);
    }
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind the camera

    // Moved and turned: a camera above and behind the origin, looking at it.
    camera.GetNode().SetPosition({0, 5, -10});
    camera.GetNode().LookAt(glm::vec3(0.0f));
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {400, 200, std::sqrt(125.0f)}, TOLERANCE);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 400.0f);  // world +X is still to its right
    EXPECT_GT(camera.WorldToScreenPoint({0, 0, 1}).y, 200.0f);  // farther along the ground appears higher

    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    camera.GetNode().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ExpectNear(camera.WorldToScreenPoint({10, 5, 3}), {800, 400, 3}, TOLERANCE);
    ExpectNear(camera.WorldToScreenPoint({-10, -5, 50}), {0, 0, 50}, TOLERANCE);
}

TEST_F(CameraTest, ScreenPointsAndRaysInvertTheProjection) {
    eng::Camera& camera = MakeCamera("Camera");
    camera.GetNode().SetPosition({3, 4, -6});
    camera.GetNode().SetEulerAngles({20, -35, 0});
    const glm::vec3 worlds[] = {{0, 0, 0}, {5, -1, 8}, {-2, 3, 1}};
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        for (const glm::vec3& world : worlds) {
            SCOPED_TRACE(testing::Message() << (orthographic ? "orthographic " : "perspective ") << world.x);
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            ExpectNear(camera.ScreenToWorldPoint(screen), world, TOLERANCE);

            // The ray through that pixel starts on the near plane and passes through the point.
            const eng::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClip, TOLERANCE);
            const float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, TOLERANCE);
        }
    }
}

TEST_F(CameraTest, MatricesFollowTheForwardIsPlusZConvention) {
    eng::Camera& camera = MakeCamera("Camera");
    camera.GetNode().SetPosition({1, 2, 3});
    camera.GetNode().SetEulerAngles({0, 90, 0});  // forward is world +X
    const glm::vec4 ahead = camera.ViewMatrix() * glm::vec4(11, 2, 3, 1);
    ExpectNear(glm::vec3(ahead), {0, 0, 10}, TOLERANCE);

    // Clip depth runs from -1 on the near plane to +1 on the far plane, as the renderer expects.
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    for (const auto& [distance, depth] :
         {std::pair{camera.nearClip, -1.0f}, std::pair{camera.farClip, 1.0f}}) {
        const glm::vec4 clip = viewProjection * glm::vec4(1 + distance, 2, 3, 1);
        EXPECT_NEAR(clip.z / clip.w, depth, 1e-4f) << distance;
        EXPECT_NEAR(clip.w, distance, 1e-3f);
    }
}

}  // namespace

namespace {

TEST_F(CameraTest, AFittedViewKeepsItsWidthAndBottomOnNarrowerScreensAndOpensAtTheTop) {
    struct Case {
        glm::ivec2 screen;
        float topDegrees;  // above the camera's forward
    };
    eng::Camera& camera = MakeCamera("Camera");
    camera.fitAspect = 9.0f / 16.0f;
    const float halfHeight = std::tan(glm::radians(30.0f));
    // At 9:19.5 the view is 19.5 / 16 times as high as at 9:16, all of the gain above.
    const float tallTop = glm::degrees(std::atan(halfHeight * (2.0f * 19.5f / 16.0f - 1.0f)));
    for (const Case& c :
         std::vector<Case>{{{1080, 1920}, 30.0f}, {{1080, 2340}, tallTop}, {{1536, 2048}, 30.0f}}) {
        eng::Screen::SetSize(c.screen.x, c.screen.y);
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const float w = static_cast<float>(c.screen.x);
        const float h = static_cast<float>(c.screen.y);
        const glm::vec3 bottomRight = camera.ScreenToWorldPoint({w, 0.0f, 1.0f});
        EXPECT_NEAR(bottomRight.x, halfHeight * std::max(camera.fitAspect, eng::Screen::Aspect()), TOLERANCE);
        EXPECT_NEAR(bottomRight.y, -halfHeight, TOLERANCE);
        EXPECT_NEAR(glm::degrees(std::atan(camera.ScreenToWorldPoint({w, h, 1.0f}).y)), c.topDegrees, 0.01f);
        for (const glm::vec3& world : {glm::vec3(0.3f, -0.2f, 2.0f), glm::vec3(-1.0f, 1.5f, 4.0f)}) {
            ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, TOLERANCE);
        }
    }
    // Unfitted, a tall screen keeps the vertical field of view.
    camera.fitAspect = 0.0f;
    eng::Screen::SetSize(1080, 2340);
    EXPECT_NEAR(camera.ScreenToWorldPoint({1080.0f, 2340.0f, 1.0f}).y, halfHeight, TOLERANCE);
}

}  // namespace

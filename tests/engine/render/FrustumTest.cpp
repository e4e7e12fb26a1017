#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/HeadlessTest.h"

namespace {

class FrustumTest : public test::HeadlessTest {};

TEST_F(FrustumTest, ExcludesOnlySpheresWhollyOutsideTheCameraView) {
    eng::Screen::SetSize(400, 400);
    eng::Camera& camera = eng::SceneObject::Create("Camera").AddComponent<eng::Camera>();
    camera.fieldOfViewDegrees = 90.0f;  // the side planes run at 45 degrees
    camera.nearClip = 1.0f;
    camera.farClip = 100.0f;
    camera.GetNode().SetPosition({0.0f, 5.0f, 0.0f});  // looking along +Z
    const eng::Frustum frustum(camera.ProjectionMatrix() * camera.ViewMatrix());
    const struct {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool excluded;
    } cases[] = {
        {"ahead", {0, 5, 10}, 0.5f, false},
        {"behind the camera", {0, 5, -3}, 0.5f, true},
        {"behind, reaching past the near plane", {0, 5, -0.5f}, 2.0f, false},
        {"beyond the far plane", {0, 5, 102}, 1.0f, true},
        {"left of the view", {-12, 5, 10}, 1.0f, true},
        {"right of the view, straddling its edge", {10.5f, 5, 10}, 1.0f, false},
        {"above the view", {0, 17, 10}, 1.0f, true},
        {"below the view, straddling its edge", {0, -5.5f, 10}, 1.0f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frustum.Excludes(c.centre, c.radius), c.excluded) << c.what;
}

}  // namespace

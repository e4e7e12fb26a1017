/*
 * Checks overlap and ray queries against the physics world, and the pointer presses that reach
 * colliders through the camera. The query tests place shapes at known distances and compare the
 * names found, in order of creation, with the geometry worked out by hand. The press tests install
 * a scripted input source, run frames past the scripted ones, and read which object recorded a
 * pointer call. Queries can be made straight after a scene change, without a physics step in
 * between, whereas presses need frames to run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsQueryTest : public test::PhysicsTest {
protected:
    // The names of what an overlap query stored, and how many it said it stored.
    static std::vector<std::string> Overlap(glm::vec3 center, float radius, int capacity) {
        // The buffer's size is the query's limit; the query fills existing slots and does not grow
        // the vector.
        std::vector<eng::Ref<eng::Collider>> buffer(static_cast<size_t>(capacity));
        const int count = eng::Physics::OverlapSphere(center, radius, buffer);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(buffer.at(static_cast<size_t>(i))->Name());
        return names;
    }
};

TEST_F(PhysicsQueryTest, OverlapFindsTriggersAndSolidsButNotWhatIsSwitchedOffOrOutOfReach) {
    LoadScene([&](eng::Scene& scene) {
        Brick(scene, "Trigger", {2, 0, 0});
        Object(scene, "Solid", {0, 2, 0}).AddComponent<eng::SphereCollider>();
        // This brick and the inactive one have faces 1.5 from the centre, so only being switched
        // off keeps them out of the result.
        Brick(scene, "Disabled", {0, 0, 2}).GetComponent<eng::BoxCollider>()->SetEnabled(false);
        Brick(scene, "Inactive", {-2, 0, 0}).SetActive(false);
        Brick(scene, "Far", {3.6f, 0, 0});
        // The body has no collider of its own. Its part sits at -4 + 2 = -2 in world space, so the
        // expected hit also shows that the child's position is taken relative to its parent.
        eng::SceneObject& body = Object(scene, "Body", {0, -4, 0});
        body.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.useGravity = false});
        Object(scene, "Part", {0, 2, 0}, &body.GetNode()).AddComponent<eng::BoxCollider>();
    });
    // The far brick's face is 3.1 away, the part's 1.5.
    EXPECT_THAT(Overlap({0, 0, 0}, 3, 10), ElementsAre("Trigger", "Solid", "Part"));
}

// Each shape just out of reach of a sphere and just within it: a turned box by its corner, a
// capsule by its cap and its side, a scaled sphere, and a turned box that is a body's part.
struct ReachCase {
    // Matched as a prefix of the found collider's name, and used as the first half of the test's
    // name.
    const char* label;
    glm::vec3 center;
    // This radius and the next bracket the true gap between centre and surface. For the turned box
    // the gap is 1.2 - 0.707 = 0.493, which lies between 0.48 and 0.51.
    float outOfReach;
    float inReach;
};

class OverlapReachTest : public PhysicsQueryTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(OverlapReachTest, ShapesAreMetExactly) {
    // The four shapes stand ten units apart, so a query around one cannot pick up another.
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& box = Object(scene, "Box", {0, 0, 0});
        // Turned by 45 degrees, the unit box points an edge along x, reaching half its diagonal,
        // 0.707, instead of 0.5. A test against the unturned box would miss it at radius 0.51.
        box.GetNode().SetLocalEulerAngles({0, 45, 0});
        box.AddComponent<eng::BoxCollider>();
        Object(scene, "Capsule", {10, 0, 0}).AddComponent<eng::CapsuleCollider>();
        eng::SceneObject& sphere = Object(scene, "Sphere", {20, 0, 0});
        sphere.GetNode().SetLocalScale(glm::vec3(2));
        sphere.AddComponent<eng::SphereCollider>();
        eng::SceneObject& body = Object(scene, "Body", {30, 0, 0});
        body.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.isKinematic = true});
        eng::SceneObject& part = Object(scene, "Part", {0, 0, 0}, &body.GetNode());
        // Turned about x, so that an edge points up towards the query centre above it.
        part.GetNode().SetLocalEulerAngles({45, 0, 0});
        part.AddComponent<eng::BoxCollider>();
    });
    const ReachCase& c = GetParam();
    EXPECT_THAT(Overlap(c.center, c.outOfReach, 10), IsEmpty());
    EXPECT_THAT(Overlap(c.center, c.inReach, 10), ElementsAre(::testing::StartsWith(c.label)));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapReachTest,
    ::testing::Values(ReachCase{"Box", {1.2f, 0, 0}, 0.48f, 0.51f},       // corner at 0.707
                      ReachCase{"Capsule", {10, 1.6f, 0}, 0.58f, 0.62f},  // cap centre 1.1 away
                      ReachCase{"Capsule", {11.2f, 0, 0}, 0.68f, 0.72f},  // side 0.7 away
                      ReachCase{"Sphere", {20, 0, 1.5f}, 0.48f, 0.52f},   // radius 1 after scale
                      ReachCase{"Part", {30, 1.2f, 0}, 0.48f, 0.51f}),    // corner at 0.707
    [](const ::testing::TestParamInfo<ReachCase>& test) {
        // Two rows share the label Capsule, so the index is added to keep the test names unique.
        return std::string(test.param.label) + std::to_string(test.index);
    });

TEST_F(PhysicsQueryTest, OverlapStopsAtTheBuffersCapacityKeepingTheOldestColliders) {
    LoadScene([&](eng::Scene& scene) {
        // The positions run backwards, from x = 0.4 for Brick0 to 0 for Brick4, so creation order
        // and distance from the centre disagree. Keeping Brick0 to Brick2 shows that age decides,
        // not nearness.
        for (int i = 0; i < 5; ++i)
            Brick(scene, "Brick" + std::to_string(i), {0.1f * static_cast<float>(4 - i), 0, 0});
    });
    std::vector<eng::Ref<eng::Collider>> buffer(3);
    EXPECT_EQ(eng::Physics::OverlapSphere({0, 0, 0}, 1, buffer), 3);
    EXPECT_EQ(buffer[2]->Name(), "Brick2");
    EXPECT_THAT(Overlap({0, 0, 0}, 1, 10), ElementsAre("Brick0", "Brick1", "Brick2", "Brick3", "Brick4"));
    // A buffer with no room is allowed and yields a count of zero.
    EXPECT_THAT(Overlap({0, 0, 0}, 1, 0), IsEmpty());
}

TEST_F(PhysicsQueryTest, QueriesSeeWhatGameCodeDidThisFrame) {
    eng::SceneObject* moved = nullptr;
    eng::Scene& scene = LoadScene([&](eng::Scene& built) { moved = &Brick(built, "Moved", {50, 0, 0}); });
    // One step lets physics take in the old position at x = 50, so the query below has to notice
    // the move.
    Steps(1);
    moved->GetNode().SetPosition({0, 0, 0});
    Brick(scene, "Added", {0, 0.3f, 0});
    // No step has run since the move and the creation, yet both must be found.
    EXPECT_THAT(Overlap({0, 0, 0}, 0.5f, 10), ElementsAre("Moved", "Added"));
    moved->GetComponent<eng::BoxCollider>()->SetIsTrigger(false);
    moved->GetComponent<eng::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    // The sphere's top is at -0.25. The shrunken box now ends at -0.05 and the added brick at
    // -0.2, so both are missed; at its former size the moved box would reach down to -0.5 and be
    // hit.
    EXPECT_THAT(Overlap({0, -0.35f, 0}, 0.1f, 10), IsEmpty());
}

TEST_F(PhysicsQueryTest, RaycastMeetsTheNearestColliderOnTheMask) {
    LoadScene([&](eng::Scene& scene) {
        // A trigger, so the first ray also shows that rays meet triggers.
        Brick(scene, "Near", {0, 0, 5}).SetLayer(4);
        Object(scene, "Far", {0, 0, 10}).AddComponent<eng::BoxCollider>();
    });
    const eng::Ray ray{{0, 0, 0}, {0, 0, 1}};
    const auto near = eng::Physics::Raycast(ray, 100);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->collider->Name(), "Near");
    // The ray starts at the origin and the box's near face is at 5 - 0.5 = 4.5; the normal points
    // back towards the ray's start.
    EXPECT_NEAR(near->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(near->normal.z, -1.0f, 1e-4f);
    // The near brick is on layer 4, so this mask lets the ray pass it and meet the far box's face
    // at 10 - 0.5 = 9.5.
    const auto far = eng::Physics::Raycast(ray, 100, eng::LayerMask::GetMask({"Default"}));
    ASSERT_TRUE(far);
    EXPECT_EQ(far->collider->Name(), "Far");
    EXPECT_NEAR(far->point.z, 9.5f, 1e-4f);
    // A length of 4 ends short of the face at 4.5.
    EXPECT_FALSE(eng::Physics::Raycast(ray, 4));
}

// A press through the main camera at the middle of the screen, where the camera looks.
class PhysicsPressTest : public test::PhysicsTest {
protected:
    eng::ScriptedInput& Script() {
        auto script = std::make_unique<eng::ScriptedInput>();
        // Taken before the move below, which empties the pointer. The script itself stays where it
        // is on the heap, so the reference is good for as long as the input state keeps this
        // source.
        eng::ScriptedInput& ref = *script;
        eng::InputState::SetSource(std::move(script));
        return ref;
    }
    static glm::vec2 Middle() { return {eng::Screen::Width() / 2.0f, eng::Screen::Height() / 2.0f}; }

    // The camera looks along z from -10. The small front brick covers the middle of the screen,
    // and the larger box at z = 3 shows around its sides, so a press off the middle reaches the
    // back.
    void BuildTwoPanels() {
        LoadScene([&](eng::Scene& scene) {
            eng::SceneObject& camera = scene.CreateObject("Camera");
            camera.SetTag(eng::Camera::MAIN_CAMERA_TAG);
            camera.GetNode().SetPosition({0, 0, -10});
            camera.AddComponent<eng::Camera>();
            Brick(scene, "Front", {0, 0, 0});
            Object(scene, "Back", {0, 0, 3})
                .AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = {10, 10, 1}});
        });
    }
};

TEST_F(PhysicsPressTest, MousePressReachesTheFirstColliderAlongTheCamerasRay) {
    BuildTwoPanels();
    // Three presses on frames 1, 3 and 5, aimed at the front brick, beside it, and at a corner of
    // the screen where neither object is. The releases between them make each a new press.
    Script()
        .MousePress(eng::ScriptedInput::At::Frame(1), Middle())
        .MouseRelease(eng::ScriptedInput::At::Frame(2))
        .MousePress(eng::ScriptedInput::At::Frame(3), Middle() + glm::vec2(200, 0))
        .MouseRelease(eng::ScriptedInput::At::Frame(4))
        .MousePress(eng::ScriptedInput::At::Frame(5), {0, 0});
    Frames(2);
    EXPECT_THAT(calls, ElementsAre("Front.OnPointerDown"));
    Frames(2);
    EXPECT_THAT(calls, ElementsAre("Front.OnPointerDown", "Back.OnPointerDown"));
    // These frames take in the corner press, which hits nothing and must leave the list as it was.
    Frames(3);
    EXPECT_THAT(calls, ElementsAre("Front.OnPointerDown", "Back.OnPointerDown"));
}

TEST_F(PhysicsPressTest, TouchIsOnePressThoughTheMouseMirrorsIt) {
    BuildTwoPanels();
    Script()
        .TouchPress(eng::ScriptedInput::At::Frame(1), 0, Middle())
        .TouchRelease(eng::ScriptedInput::At::Frame(3), 0);
    Frames(5);
    // One entry only: handling both the touch and its mirrored mouse press would record the call
    // twice.
    EXPECT_THAT(calls, ElementsAre("Front.OnPointerDown"));
}

TEST_F(PhysicsPressTest, PressTakenByAPanelInFrontNeverReachesTheWorld) {
    BuildTwoPanels();
    eng::Scene& scene = eng::SceneManager::ActiveScene();
    scene.CreateObject("EventSystem").AddComponent<eng::EventSystem>();
    eng::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<eng::RectTransform>();
    // At constant pixel size the panel's 200 units are 200 pixels, so it reaches 100 pixels either
    // side of the middle and the second press, 200 pixels off, lies outside it.
    canvas.AddComponent<eng::Canvas>().SetScaleMode(eng::Canvas::ScaleMode::ConstantPixelSize);
    eng::SceneObject& panel = scene.CreateObject("Panel", &canvas.GetNode());
    panel.AddComponent<eng::RectTransform>().SetSizeDelta({200, 200});
    panel.AddComponent<eng::Image>();
    Script()
        .MousePress(eng::ScriptedInput::At::Frame(1), Middle())
        .MouseRelease(eng::ScriptedInput::At::Frame(2))
        .MousePress(eng::ScriptedInput::At::Frame(3), Middle() + glm::vec2(200, 0));
    Frames(5);
    // The first press would have hit the front brick, so its absence shows that the panel took it.
    EXPECT_THAT(calls, ElementsAre("Back.OnPointerDown"));
}

}  // namespace

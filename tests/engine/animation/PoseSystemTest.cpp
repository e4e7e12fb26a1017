#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/HeadlessTest.h"

namespace {

struct LimbShape {
    const char* name;
    eng::MeshKind mesh;
    glm::vec3 position;  // in the model's space
    float swingSign;     // which way the limb swings with the clip's swing; 0 for none
};

// A character laid out as the game builds one: each limb a node under the animator's, its mesh
// on a scaled child.
constexpr LimbShape LIMBS[] = {
    {"Torso", eng::MeshKind::Cube, {0.0f, 0.75f, 0.0f}, 0.0f},
    {"Head", eng::MeshKind::Sphere, {0.0f, 1.25f, 0.0f}, 0.0f},
    {"ArmLeft", eng::MeshKind::Capsule, {-0.33f, 0.78f, 0.0f}, -1.0f},
    {"ArmRight", eng::MeshKind::Capsule, {0.33f, 0.78f, 0.0f}, 1.0f},
    {"LegLeft", eng::MeshKind::Capsule, {-0.12f, 0.25f, 0.0f}, 1.0f},
    {"LegRight", eng::MeshKind::Capsule, {0.12f, 0.25f, 0.0f}, -1.0f},
};
constexpr glm::vec3 LIMB_SCALE{0.14f, 0.25f, 0.14f};

class PoseSystemTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::SceneObject& root = eng::SceneObject::Create("Runner");
        root.GetNode().SetPosition({2.0f, 0.0f, 3.0f});
        root.GetNode().SetEulerAngles({0.0f, 90.0f, 0.0f});
        eng::SceneObject& body = eng::SceneObject::Create("Ragdoll");
        body.GetNode().SetParent(&root.GetNode(), false);
        _animator = &body.AddComponent<eng::Animator>();
        _animator->SetController(eng::AnimatorController::Character());
        for (const LimbShape& shape : LIMBS) {
            eng::SceneObject& limb = eng::SceneObject::Create(shape.name);
            limb.GetNode().SetParent(&body.GetNode(), false);
            limb.GetNode().SetLocalPosition(shape.position);
            eng::SceneObject& mesh = eng::SceneObject::Create("Mesh");
            mesh.GetNode().SetParent(&limb.GetNode(), false);
            mesh.GetNode().SetLocalScale(LIMB_SCALE);
            eng::MeshRenderer& renderer = mesh.AddComponent<eng::MeshRenderer>();
            renderer.mesh = shape.mesh;
            _meshes[shape.name] = &renderer;
        }
    }

    // The running clip's swing a few frames into a stride, well away from its zero crossings.
    void RunIntoStride() {
        _animator->SetBool("run", true);
        Frames(6);
        ASSERT_EQ(_animator->CurrentClip(), eng::ProceduralClip::Run);
        ASSERT_GT(std::abs(_animator->Pose().limbSwingDegrees), 20.0f);
    }

    // How far the drawn mesh is pitched about the model's X axis, in the model's space.
    float PitchDegrees(const eng::MeshRenderer& renderer) const {
        const glm::mat4 inModel =
            glm::inverse(_animator->GetNode().LocalToWorldMatrix()) * renderer.DrawMatrix();
        const glm::vec3 up = glm::normalize(glm::vec3(inModel[1]));
        return glm::degrees(std::atan2(up.z, up.y));
    }

    static bool DrawnAtItsNode(const eng::MeshRenderer& renderer) {
        return renderer.DrawMatrix() == renderer.GetNode().LocalToWorldMatrix();
    }

    eng::Animator* _animator = nullptr;
    std::map<std::string, eng::MeshRenderer*> _meshes;
};

TEST_F(PoseSystemTest, ARunningCharacterLeansAndSwingsEachSideLimbAgainstItsNeighbours) {
    RunIntoStride();
    const eng::AnimationPose& pose = _animator->Pose();
    const eng::MeshRenderer& torso = *_meshes["Torso"];
    for (const LimbShape& shape : LIMBS) {
        const eng::MeshRenderer& mesh = *_meshes[shape.name];
        EXPECT_FALSE(DrawnAtItsNode(mesh)) << shape.name;
        EXPECT_NEAR(PitchDegrees(mesh), pose.leanDegrees + pose.limbSwingDegrees * shape.swingSign, 1e-3f)
            << shape.name;
        // A limb turns about its top: shoulders and hips stay where they join the torso.
        const glm::vec4 top(0.0f, eng::MeshRenderer::LocalBounds(shape.mesh).extents.y, 0.0f, 1.0f);
        const glm::vec3 drawn = glm::inverse(torso.DrawMatrix()) * mesh.DrawMatrix() * top;
        const glm::vec3 rest =
            glm::inverse(torso.GetNode().LocalToWorldMatrix()) * mesh.GetNode().LocalToWorldMatrix() * top;
        EXPECT_LT(glm::distance(drawn, rest), 1e-4f) << shape.name;
    }
}

TEST_F(PoseSystemTest, APoseIsDrawnOnlyWhileARunningAnimatorHoldsTheMesh) {
    const struct {
        const char* what;
        void (*change)(eng::Animator& animator, eng::MeshRenderer& arm);
    } cases[] = {
        {"the animator turned off (a knock-out)",
         [](eng::Animator& a, eng::MeshRenderer&) { a.SetEnabled(false); }},
        {"the limb taken off the character",
         [](eng::Animator&, eng::MeshRenderer& arm) { arm.GetNode().Parent()->Detach(); }},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        RunIntoStride();
        eng::MeshRenderer& arm = *_meshes["ArmLeft"];
        ASSERT_FALSE(DrawnAtItsNode(arm)) << c.what;
        c.change(*_animator, arm);
        Frames(1);
        EXPECT_TRUE(DrawnAtItsNode(arm)) << c.what;
    }
}

TEST_F(PoseSystemTest, AMeshAddedToARunningCharacterIsPosedFromTheNextFrame) {
    RunIntoStride();
    eng::SceneObject& hand = eng::SceneObject::Create("Hand");
    hand.GetNode().SetParent(_meshes["ArmLeft"]->GetNode().Parent(), false);
    eng::MeshRenderer& renderer = hand.AddComponent<eng::MeshRenderer>();
    Frames(1);
    EXPECT_FALSE(DrawnAtItsNode(renderer));
    EXPECT_NEAR(PitchDegrees(renderer), PitchDegrees(*_meshes["ArmLeft"]), 1e-3f);
}

}  // namespace

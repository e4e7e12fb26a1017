// Running forward while the match is on, and turning towards a point about the vertical axis only.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Mover.h"
#include "game/characters/RotateToGivenPos.h"
#include "game/flow/GameManager.h"
#include "tests/support/ArenaTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using MoverTest = test::ArenaTest;

TEST_F(MoverTest, RunsAlongItsForwardAxisOnlyOnceTheMatchIsOn) {
    BuildArena({{.name = "Red", .position = {1.0f, 0.0f, 1.0f}, .yawDegrees = 90.0f, .speed = 3.0f}});
    Frames(30);
    test::ExpectNear(Root(0).Position(), {1.0f, 0.0f, 1.0f});
    level.gameManager->isGameStarted = true;
    Frames(60);  // one second
    test::ExpectNear(Root(0).Position(), {4.0f, 0.0f, 1.0f}, 1e-3f);
}

TEST_F(MoverTest, AContactsPushDoesNotCarryTheCharacterOff) {
    BuildArena({{.name = "Red", .speed = 3.0f}});
    level.gameManager->isGameStarted = true;
    Root(0).Owner().GetComponent<eng::Rigidbody>()->SetVelocity({6.0f, 2.0f, 0.0f});  // as a bump leaves it
    Frames(60);
    test::ExpectNear(Root(0).Position(), {0.0f, 0.0f, 3.0f}, 0.15f);  // at most one step of the push
}

class TurnTest : public test::HeadlessTest {
protected:
    // A turning component on a node at the origin; one frame run so that a frame time exists.
    void Build(float turnSpeed) {
        LoadScene([&](eng::Scene& scene) {
            _turn = scene.CreateObject("Character").AddComponent<game::RotateToGivenPos>();
            _turn->SetTurnSpeed(turnSpeed);
        });
        Frames(1);
    }
    eng::Node& Node() { return _turn->GetNode(); }

    eng::Ref<game::RotateToGivenPos> _turn;
};

TEST_F(TurnTest, OneStepTurnsByTheBlendOfFrameTimeAndTurnSpeed) {
    struct Case {
        float turnSpeed;  // per second, at 60 frames a second
        glm::vec3 target;
        float yawAfterOneStep;
    };
    const Case cases[] = {
        {60.0f, {5.0f, 0.0f, 0.0f}, 90.0f},     // a blend of 1 turns fully in one step
        {600.0f, {0.0f, 0.0f, -5.0f}, 180.0f},  // and more than 1 no further
        {30.0f, {5.0f, 0.0f, 0.0f}, 45.0f},     // half the way
        {60.0f, {5.0f, 9.0f, 5.0f}, 45.0f},     // height is no part of the heading
        {60.0f, {0.0f, 0.0f, 0.0f}, 0.0f},      // on the node: no direction, the heading is kept
        {60.0f, {0.0f, 4.0f, 0.0f}, 0.0f},      // straight above: likewise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yawAfterOneStep);
        Build(c.turnSpeed);
        _turn->Rotate(c.target);
        const glm::vec3 euler = Node().EulerAngles();
        EXPECT_NEAR(euler.y, c.yawAfterOneStep, 1e-3f);
        EXPECT_NEAR(euler.x, 0.0f, 1e-4f);
        EXPECT_NEAR(euler.z, 0.0f, 1e-4f);
    }
}

TEST_F(TurnTest, ATiltedCharacterIsSetUprightByItsNextStep) {
    Build(0.0f);  // no turn at all: the step only drops the tilt
    Node().SetEulerAngles({25.0f, 60.0f, 15.0f});
    const float yawOfTiltedRotation = eng::Euler::FromQuaternion(Node().Rotation()).y;
    _turn->Rotate(glm::vec3{10.0f, 0.0f, 0.0f});
    test::ExpectNear(Node().Up(), {0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(Node().EulerAngles().y, yawOfTiltedRotation, 1e-3f);
}

TEST_F(TurnTest, TheNodeOverloadTurnsTowardsTheNodesWorldPosition) {
    Build(60.0f);
    eng::SceneObject& target = eng::SceneManager::ActiveScene().CreateObject("Target");
    target.GetNode().SetPosition({-3.0f, 0.0f, 0.0f});
    _turn->Rotate(target.GetNode());
    EXPECT_NEAR(Node().EulerAngles().y, 270.0f, 1e-3f);
}

}  // namespace

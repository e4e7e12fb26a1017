// The ragdoll's switch between animated and physical, and its impulses.
#include "game/actors/RagDoll.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/Defs.h"
#include "game/levels/ArenaKit.h"
#include "tests/support/ArenaTest.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/VectorExpect.h"

namespace {

struct Limb {
    const char* name;
    const char* parent;  // nullptr: the ragdoll's node
    glm::vec3 localPosition;
    float massKilograms;
    bool active;
};

// Far enough apart not to touch; one inactive, one a grandchild.
constexpr Limb LIMBS[] = {
    {"Arm", nullptr, {2.0f, 0.0f, 0.0f}, 2.0f, true},
    {"Hand", "Arm", {2.0f, 0.0f, 0.0f}, 4.0f, true},
    {"Leg", nullptr, {-2.0f, 0.0f, 0.0f}, 1.0f, false},
};

class RagDollTest : public test::HeadlessTest, public ::testing::WithParamInterface<bool> {
protected:
    bool WithOwnParts() const { return GetParam(); }

    void Build() {
        LoadScene([this](eng::Scene& scene) {
            eng::SceneObject& body = scene.CreateObject("Body");
            if (WithOwnParts()) {
                body.AddComponent<eng::BoxCollider>();
                body.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.useGravity = false});
            }
            body.AddComponent<eng::Animator>().SetController(eng::AnimatorController::Character());
            for (const Limb& shape : LIMBS) {
                eng::Node& parent =
                    shape.parent ? scene.FindObjectByName(shape.parent)->GetNode() : body.GetNode();
                eng::SceneObject& limb = scene.CreateObject(shape.name, &parent);
                limb.GetNode().SetLocalPosition(shape.localPosition);
                limb.AddComponent<eng::BoxCollider>();
                limb.AddComponent<eng::Rigidbody>(
                    eng::RigidbodySettings{.mass = shape.massKilograms, .useGravity = false});
                limb.SetActive(shape.active);
            }
            _ragDoll = body.AddComponent<game::RagDoll>();
        });
    }

    static eng::SceneObject& Object(const char* name) {
        return *eng::SceneManager::ActiveScene().FindObjectByName(name);
    }
    static glm::vec3 Velocity(const char* name) {
        return Object(name).GetComponent<eng::Rigidbody>()->Velocity();
    }

    // The whole switch table for one state.
    void ExpectSwitchedTo(bool ragDollState) {
        SCOPED_TRACE(ragDollState ? "ragdoll on" : "ragdoll off");
        for (const Limb& shape : LIMBS) {
            SCOPED_TRACE(shape.name);
            EXPECT_EQ(Object(shape.name).GetComponent<eng::Collider>()->Enabled(), ragDollState);
            EXPECT_EQ(Object(shape.name).GetComponent<eng::Rigidbody>()->IsKinematic(), !ragDollState);
        }
        eng::SceneObject& body = Object("Body");
        if (WithOwnParts()) {
            EXPECT_EQ(body.GetComponent<eng::Collider>()->Enabled(), !ragDollState);
            EXPECT_EQ(body.GetComponent<eng::Rigidbody>()->IsKinematic(), ragDollState);
        }
        EXPECT_EQ(body.GetComponent<eng::Animator>()->Enabled(), !ragDollState);
    }

    eng::Ref<game::RagDoll> _ragDoll;
};

TEST_P(RagDollTest, StartsAnimatedAndSwitchesEveryPartBothWays) {
    Build();
    ExpectSwitchedTo(false);
    _ragDoll->ActivateRagDoll(true);
    ExpectSwitchedTo(true);
    _ragDoll->ActivateRagDoll(false);
    ExpectSwitchedTo(false);
}

TEST_P(RagDollTest, AnImpulseReachesOnlyThePhysicalBodies) {
    Build();
    constexpr glm::vec3 IMPULSE{0.0f, 0.0f, 8.0f};
    // Animated: the limbs are kinematic and stay put on their node (only the node's own body,
    // physical in this state, takes the impulse).
    _ragDoll->AddForceToRagDoll(IMPULSE);
    Frames(5);
    for (const Limb& shape : LIMBS) {
        SCOPED_TRACE(shape.name);
        test::ExpectNear(Object(shape.name).GetNode().LocalPosition(), shape.localPosition);
    }
    if (WithOwnParts()) {
        test::ExpectNear(Velocity("Body"), IMPULSE);
    } else {
        test::ExpectNear(Object("Body").GetNode().Position(), {0.0f, 0.0f, 0.0f});
        test::ExpectNear(Velocity("Hand"), {0.0f, 0.0f, 0.0f});
    }

    // Physical: each limb's velocity changes at once by impulse / mass, on top of what it had
    // while it rode on the node; the node's own body, kinematic now, ignores the impulse.
    _ragDoll->ActivateRagDoll(true);
    const glm::vec3 armAt = Object("Arm").GetNode().Position();
    const char* const bodies[] = {"Arm", "Hand", "Body"};
    const glm::vec3 changes[] = {IMPULSE / 2.0f, IMPULSE / 4.0f, {0.0f, 0.0f, 0.0f}};
    const size_t count = WithOwnParts() ? 3 : 2;
    std::vector<glm::vec3> before;
    for (size_t i = 0; i < count; ++i)
        before.push_back(Velocity(bodies[i]));
    _ragDoll->AddForceToRagDoll(IMPULSE);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(bodies[i]);
        test::ExpectNear(Velocity(bodies[i]), before[i] + changes[i]);
    }
    Frames(5);
    EXPECT_GT(Object("Arm").GetNode().Position().z, armAt.z + 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Node, RagDollTest, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "WithOwnColliderAndBody" : "LimbsOnly"; });

}  // namespace

// A knocked-out character's ragdoll thrown as the brick stack throws it, in a walled arena.
class ThrownRagDollTest : public test::ArenaTest {
protected:
    static constexpr float HALF_SIZE = 6.0f;  // of the platform, inside the walls

    void BuildWalledArena() {
        platformSize = glm::vec2(HALF_SIZE * 2.0f);
        BuildArena({{.name = "Red"}}, StillColumns(), [this](eng::Scene& scene) {
            constexpr float HEIGHT = 1.2f;
            for (const float side : {-1.0f, 1.0f}) {
                kit->BuildWall(scene, {side * (HALF_SIZE + 0.3f), HEIGHT * 0.5f, 0.0f},
                               {0.6f, HEIGHT, HALF_SIZE * 2.0f}, game::Defs::TAG_WALL_AI);
                kit->BuildWall(scene, {0.0f, HEIGHT * 0.5f, side * (HALF_SIZE + 0.3f)},
                               {HALF_SIZE * 2.0f, HEIGHT, 0.6f}, game::Defs::TAG_WALL_AI);
            }
        });
    }

    void KnockOut(glm::vec3 impulse) {
        game::RagDoll& ragDoll = *built[0].ragDoll;
        ragDoll.GetNode().Detach();
        ragDoll.ActivateRagDoll(true);
        ragDoll.AddForceToRagDoll(impulse);
        built[0].root->SetActive(false);
    }

    std::vector<eng::Node*> Limbs() const { return built[0].ragDoll->GetNode().Children(); }

    // Whether any limb's collider is still there for the simulation to find.
    bool LimbsSimulated() const {
        std::vector<eng::Ref<eng::Collider>> found(8);
        for (const eng::Node* limb : Limbs()) {
            if (eng::Physics::OverlapSphere(limb->Position(), 0.05f, found,
                                            eng::LayerMask::Of(game::ArenaKit::RAGDOLL_LAYER)) > 0)
                return true;
        }
        return false;
    }
};

// Dropped, thrown down, against a wall or up: the ragdoll lands on the platform inside the
// walls (it fell through the floor before) and leaves the simulation, lying where it came to rest.
TEST_F(ThrownRagDollTest, LandsOnThePlatformAndLeavesTheSimulationAtRest) {
    struct Throw {
        const char* what;
        glm::vec3 impulse;
    };
    const Throw throws[] = {
        {"dropped", {0.0f, 0.0f, 0.0f}},
        {"thrown down", {2.0f, -10.0f, 0.0f}},
        {"thrown at a wall", {15.0f, 3.0f, 4.0f}},
        {"thrown up", {2.0f, 15.0f, -2.0f}},
    };
    for (const Throw& thrown : throws) {
        SCOPED_TRACE(thrown.what);
        built.clear();
        BuildWalledArena();
        KnockOut(thrown.impulse);
        Frames(2);
        ASSERT_TRUE(LimbsSimulated());
        Seconds(game::RagDoll::MAX_THROWN_SECONDS);
        EXPECT_FALSE(LimbsSimulated());
        std::vector<glm::vec3> resting;
        for (const eng::Node* limb : Limbs()) {
            const glm::vec3 at = limb->Position();
            EXPECT_GT(at.y, 0.0f) << limb->Owner().Name();
            EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), HALF_SIZE) << limb->Owner().Name();
            resting.push_back(at);
        }
        Frames(30);
        for (size_t i = 0; i < resting.size(); ++i)
            test::ExpectNear(Limbs()[i]->Position(), resting[i]);
    }
}

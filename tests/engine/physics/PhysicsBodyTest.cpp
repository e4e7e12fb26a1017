#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Euler.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsBodyTest : public test::PhysicsTest {
protected:
    // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0 and heights in the
    // tests can be read as heights above the ground.
    eng::SceneObject& Ground(eng::Scene& scene) {
        eng::SceneObject& ground = Object(scene, "Ground", {0, -0.5f, 0});
        ground.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = {40, 1, 40}});
        return ground;
    }
};

struct ImpulseCase {
    const char* name;
    float mass;
    bool kinematic;
};

// GoogleTest finds this overload through the namespace of the row's type, so it has to stay beside
// the struct. Failure messages then show the row's name instead of its raw bytes.
void PrintTo(const ImpulseCase& row, std::ostream* out) {
    *out << row.name;
}

class PhysicsImpulseTest : public test::PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

// The velocity is read before any step has run, so an impulse that was merely queued for the next
// step would fail here.
TEST_P(PhysicsImpulseTest, ImpulseChangesVelocityByImpulseOverMassAtOnce) {
    const ImpulseCase& row = GetParam();
    eng::Rigidbody* body = nullptr;
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& ball = Object(scene, "Ball", {0, 0, 0});
        ball.AddComponent<eng::SphereCollider>();
        body = &ball.AddComponent<eng::Rigidbody>(
            eng::RigidbodySettings{.mass = row.mass, .isKinematic = row.kinematic, .useGravity = false});
    });
    const glm::vec3 impulse{3, 0, -1};
    body->AddImpulse(impulse);
    // The light row gives {3, 0, -1} / 0.5 = {6, 0, -2} and the heavy one {0.75, 0, -0.25}. A
    // kinematic body ignores the impulse altogether.
    const glm::vec3 expected = row.kinematic ? glm::vec3(0) : impulse / row.mass;
    EXPECT_NEAR(body->Velocity().x, expected.x, 1e-5f);
    EXPECT_NEAR(body->Velocity().z, expected.z, 1e-5f);
    Steps(10);
    // Ten steps of 0.02 seconds make 0.2 seconds, so the light ball has travelled 6 * 0.2 = 1.2
    // along x.
    EXPECT_NEAR(body->GetNode().Position().x, expected.x * 0.2f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsImpulses, PhysicsImpulseTest,
                         ::testing::Values(ImpulseCase{"Light", 0.5f, false}, ImpulseCase{"Unit", 1, false},
                                           ImpulseCase{"Heavy", 4, false}, ImpulseCase{"Kinematic", 1, true}),
                         [](const auto& row) { return std::string(row.param.name); });

struct GravityCase {
    const char* name;
    bool useGravity;
    bool kinematic;
    // A positive distance downwards. With g = 9.81 and dt = 0.02 it comes to 9.81 * 0.0004 * 1275
    // = 5.0031, slightly more than the 4.905 of the exact formula, because each step updates the
    // velocity before the position.
    float fallenAfterOneSecond;  // semi-implicit Euler over 50 steps: g * dt^2 * 50 * 51 / 2
};

void PrintTo(const GravityCase& row, std::ostream* out) {
    *out << row.name;
}

class PhysicsGravityTest : public test::PhysicsTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(PhysicsGravityTest, OnlyDynamicBodiesThatUseGravityFall) {
    const GravityCase& row = GetParam();
    eng::SceneObject* ball = nullptr;
    LoadScene([&](eng::Scene& scene) {
        ball = &Object(scene, "Ball", {0, 0, 0});
        ball->AddComponent<eng::SphereCollider>();
        ball->AddComponent<eng::Rigidbody>(
            eng::RigidbodySettings{.isKinematic = row.kinematic, .useGravity = row.useGravity});
    });
    Steps(50);
    EXPECT_NEAR(ball->GetNode().Position().y, -row.fallenAfterOneSecond, 1e-3f);
}

// The kinematic row leaves gravity switched on, which shows that being kinematic is enough to keep
// a body from falling.
INSTANTIATE_TEST_SUITE_P(PhysicsGravity, PhysicsGravityTest,
                         ::testing::Values(GravityCase{"Dynamic", true, false, 5.00310f},
                                           GravityCase{"GravityOff", false, false, 0},
                                           GravityCase{"Kinematic", true, true, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// A box dropped on a floor: one that may sleep does so once it has lain still, stays put
// asleep, and an impulse wakes it; one that may not keeps being simulated.
TEST_F(PhysicsBodyTest, OnlyABodyThatMaySleepFallsAsleepAtRestAndAnImpulseWakesIt) {
    eng::Rigidbody* sleeper = nullptr;
    eng::Rigidbody* wakeful = nullptr;
    LoadScene([&](eng::Scene& scene) {
        Object(scene, "Floor", {0, -0.5f, 0})
            .AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = {20, 1, 20}});
        for (const bool canSleep : {true, false}) {
            eng::SceneObject& box =
                Object(scene, canSleep ? "Sleeper" : "Wakeful", {canSleep ? -3.0f : 3.0f, 1.0f, 0});
            box.AddComponent<eng::BoxCollider>();
            eng::Rigidbody& body =
                box.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.canSleep = canSleep});
            (canSleep ? sleeper : wakeful) = &body;
        }
    });
    EXPECT_FALSE(sleeper->IsSleeping());
    Steps(250);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_FALSE(wakeful->IsSleeping());
    const glm::vec3 rested = sleeper->GetNode().Position();
    EXPECT_NEAR(rested.y, 0.5f, 0.05f);
    Steps(50);
    test::ExpectNear(sleeper->GetNode().Position(), rested);
    sleeper->AddImpulse({0, 5, 0});
    Steps(1);
    EXPECT_FALSE(sleeper->IsSleeping());
    EXPECT_GT(sleeper->GetNode().Position().y, rested.y);
}

// The paddle is moved only through its node, yet the physics side has to derive a velocity from
// those moves and pass it on to the box.
TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsNodeAndPushesADynamicOne) {
    eng::SceneObject* paddle = nullptr;
    eng::SceneObject* box = nullptr;
    LoadScene([&](eng::Scene& scene) {
        paddle = &Object(scene, "Paddle", {-2, 0, 0});
        paddle->AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = {1, 2, 2}});
        paddle->AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.isKinematic = true});
        box = &Object(scene, "Box", {0, 0, 0});
        box->AddComponent<eng::BoxCollider>();
        box->AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.useGravity = false});
    });
    Steps(200);  // still for long enough to fall asleep: its node's moves must wake it
    for (int step = 1; step <= 40; ++step) {
        // The paddle's front face starts at -1.5 and the box's near face lies at -0.5, so they
        // meet about halfway through the 40 moves of 0.05.
        paddle->GetNode().SetPosition({-2 + 0.05f * step, 0, 0});
        Steps(1);
    }
    EXPECT_FLOAT_EQ(paddle->GetNode().Position().x, 0);
    // Moving 0.05 in a step of 0.02 seconds is a speed of 2.5, although nobody ever set a
    // velocity.
    EXPECT_NEAR(paddle->GetComponent<eng::Rigidbody>()->Velocity().x, 2.5f, 1e-3f);
    // The paddle's front face ends at 0.5, which puts the centre of a box of width 1 at about 1.0.
    EXPECT_GT(box->GetNode().Position().x, 0.95f);
    EXPECT_GT(box->GetComponent<eng::Rigidbody>()->Velocity().x, 2.0f);
    EXPECT_THAT(calls, ElementsAre("Paddle.OnCollisionEnter(Box)", "Box.OnCollisionEnter(Paddle)"));
}

// A position written to a dynamic body's node counts as a jump, not as motion: the body goes on
// from the new place at the speed it had before.
TEST_F(PhysicsBodyTest, DynamicBodyMovedByGameCodeIsTeleportedAndKeepsItsVelocity) {
    eng::SceneObject* ball = nullptr;
    LoadScene([&](eng::Scene& scene) {
        ball = &Object(scene, "Ball", {0, 0, 0});
        ball->AddComponent<eng::SphereCollider>();
        ball->AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.useGravity = false});
    });
    eng::Rigidbody& body = *ball->GetComponent<eng::Rigidbody>();
    body.SetVelocity({1, 0, 0});
    Steps(5);
    EXPECT_NEAR(ball->GetNode().Position().x, 0.1f, 1e-5f);
    // Read as motion, a jump of 9.9 within one step would give a speed of almost 500. Instead the
    // step adds the usual 1 * 0.02 to the new position and ends at 10.02.
    ball->GetNode().SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(ball->GetNode().Position().x, 10.02f, 1e-5f);
    EXPECT_NEAR(body.Velocity().x, 1, 1e-6f);
}

struct FreezeCase {
    const char* name;
    glm::bvec3 freeze;
    bool turns;
};

void PrintTo(const FreezeCase& row, std::ostream* out) {
    *out << row.name;
}

class PhysicsFreezeTest : public PhysicsBodyTest, public ::testing::WithParamInterface<FreezeCase> {};

// The box is dropped with a tilt so that it lands on an edge and the contact itself tries to turn
// it, on top of the spin set by hand. Freezing has to withstand both sources of rotation.
TEST_P(PhysicsFreezeTest, FrozenRotationStaysPutThroughLandingAndSpin) {
    const FreezeCase& row = GetParam();
    eng::SceneObject* box = nullptr;
    const glm::quat tilted = eng::Euler::ToQuaternion({0, 0, 30});
    LoadScene([&](eng::Scene& scene) {
        Ground(scene);
        box = &Object(scene, "Box", {0, 1.5f, 0});
        box->GetNode().SetRotation(tilted);
        box->AddComponent<eng::BoxCollider>();
        box->AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.freezeRotation = row.freeze});
    });
    box->GetComponent<eng::Rigidbody>()->SetAngularVelocity({0, 0, 1});
    Steps(100);
    // The angle is measured from the starting tilt, in degrees. A free box that comes to lie flat
    // has turned by at least 30, so the limit of 10 leaves plenty of room.
    const float turned = eng::Rotation::Angle(tilted, box->GetNode().Rotation());
    if (row.turns) {
        EXPECT_GT(turned, 10.0f);
    } else {
        EXPECT_LT(turned, 1e-3f);
    }
    // A box of height 1 lying flat has its centre at 0.5, and the limit allows for a little
    // sinking into the ground.
    EXPECT_GT(box->GetNode().Position().y, 0.45f);  // landed on the ground, not through it
}

INSTANTIATE_TEST_SUITE_P(PhysicsFreeze, PhysicsFreezeTest,
                         ::testing::Values(FreezeCase{"Free", glm::bvec3(false), true},
                                           FreezeCase{"Frozen", glm::bvec3(true), false}),
                         [](const auto& row) { return std::string(row.param.name); });

// Counts its fixed updates, so that a test can tell whether steps ran even where nothing visible
// moved.
class FixedCounter : public eng::Component {
public:
    int steps = 0;

protected:
    void OnFixedUpdate() override { ++steps; }
};

TEST_F(PhysicsBodyTest, NothingStepsWhileTheTimeScaleIsZero) {
    eng::SceneObject* ball = nullptr;
    // Set before the scene is loaded, so that no step can slip in between loading and stopping the
    // clock.
    eng::Time::SetTimeScale(0);
    LoadScene([&](eng::Scene& scene) {
        // Brick and runner overlap from the start, so their events are due at the very first step.
        // That makes the empty list below meaningful.
        Brick(scene, "Brick", {0, 0, 0});
        Runner(scene, "Runner", {0.5f, 0, 0});
        ball = &Object(scene, "Ball", {5, 5, 0});
        ball->AddComponent<eng::SphereCollider>();
        ball->AddComponent<eng::Rigidbody>();
        ball->AddComponent<FixedCounter>();
    });
    Frames(30);
    EXPECT_THAT(calls, IsEmpty());
    // Compared exactly, since even one step of gravity would have changed the height.
    EXPECT_EQ(ball->GetNode().Position().y, 5);
    EXPECT_EQ(ball->GetComponent<FixedCounter>()->steps, 0);

    // The held-back step now runs as a normal first step: the overlap is reported and the ball
    // begins to fall.
    eng::Time::SetTimeScale(1);
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("Brick.OnTriggerEnter(Runner)", "Runner.OnTriggerEnter(Brick)"));
    EXPECT_LT(ball->GetNode().Position().y, 5);
}

// Two character-like bodies (dynamic, no gravity, rotation frozen, a capsule on a child node)
// overlapping: the solver moves them apart and gives them no speed, whether they were placed
// so or are moved into each other by their nodes every frame, as the game's movers do.
struct OverlapCase {
    const char* name;
    glm::vec3 second;  // where the second body stands; the first is at the origin
    glm::vec3 step;    // how far game code moves the first into the second every frame
    bool separates;    // whether they end apart (a body moved on into the other keeps meeting it)
};

void PrintTo(const OverlapCase& row, std::ostream* out) {
    *out << row.name;
}

class PhysicsOverlapTest : public PhysicsBodyTest, public ::testing::WithParamInterface<OverlapCase> {};

// The capsules have a radius of 0.35, so upright ones overlap when their axes are closer than 0.7.
// The last row starts right at that distance and then drives the first body 0.07 further each
// frame, 4.2 in total, so its final distance is not checked.
INSTANTIATE_TEST_SUITE_P(
    Bodies, PhysicsOverlapTest,
    ::testing::Values(OverlapCase{"HalfOverlapping", {0.3f, 0, 0}, {0, 0, 0}, true},
                      OverlapCase{"AlmostCoincident", {0.02f, 0, 0.01f}, {0, 0, 0}, true},
                      OverlapCase{"OneAboveTheOther", {0, 0.5f, 0.1f}, {0, 0, 0}, true},
                      OverlapCase{"PushedInEveryFrame", {0.7f, 0, 0}, {0.07f, 0, 0}, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_P(PhysicsOverlapTest, OverlappingDynamicBodiesSeparateWithoutSpeed) {
    constexpr float RADIUS = 0.35f;
    std::vector<eng::Rigidbody*> bodies;
    LoadScene([&](eng::Scene& scene) {
        for (const glm::vec3 position : {glm::vec3(0.0f), GetParam().second}) {
            eng::SceneObject& root = Object(scene, "Character", position);
            bodies.push_back(&root.AddComponent<eng::Rigidbody>(
                eng::RigidbodySettings{.useGravity = false, .freezeRotation = glm::bvec3(true)}));
            Object(scene, "Capsule", {0, 0, 0}, &root.GetNode())
                .AddComponent<eng::CapsuleCollider>(
                    eng::CapsuleColliderSettings{.center = {0, 1, 0}, .radius = RADIUS, .height = 2});
        }
    });
    float fastest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        eng::Node& first = bodies[0]->GetNode();
        first.SetPosition(first.Position() + GetParam().step);
        Frames(1);
        for (const eng::Rigidbody* body : bodies)
            fastest = std::max(fastest, glm::length(body->Velocity()));
    }
    EXPECT_LT(fastest, 0.01f);
    const glm::vec3 apart = bodies[1]->GetNode().Position() - bodies[0]->GetNode().Position();
    if (GetParam().separates) {
        EXPECT_GT(glm::length(glm::vec2(apart.x, apart.z)), 2 * RADIUS - 0.05f) << "still overlapping";
    }
}

// Pelvis, spine and leg, kinematic with their colliders off until the ragdoll is thrown.
struct Ragdoll {
    eng::SceneObject* root = nullptr;
    // Kept in the order pelvis, spine, leg. The joint test relies on it: index 0 is the body the
    // joints connect to, and indices 1 and 2 carry the joints.
    std::vector<eng::SceneObject*> limbs;

    // Creates the pelvis first, because the spine and the leg are its child nodes and their joints
    // need its rigid body. The returned struct holds plain pointers, so it is usable only while
    // the scene's objects live.
    static Ragdoll Build(eng::Scene& scene, glm::vec3 position) {
        Ragdoll ragdoll;
        ragdoll.root = &scene.CreateObject("Ragdoll");
        ragdoll.root->GetNode().SetPosition(position);
        eng::SceneObject& pelvis = Limb(scene, "Pelvis", {0, 0, 0}, ragdoll.root->GetNode());
        pelvis.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = {0.4f, 0.3f, 0.3f}});
        eng::SceneObject& spine = Limb(scene, "Spine", {0, 0.4f, 0}, pelvis.GetNode());
        spine.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = {0.4f, 0.4f, 0.25f}});
        // The anchor is given in the spine's own space: 0.4 - 0.2 puts it 0.2 above the pelvis
        // centre.
        spine.AddComponent<eng::ConeTwistJoint>(eng::ConeTwistJointSettings{
            .connectedBody = pelvis.GetComponent<eng::Rigidbody>(), .anchor = {0, -0.2f, 0}});
        eng::SceneObject& leg = Limb(scene, "Leg", {0.1f, -0.45f, 0}, pelvis.GetNode());
        leg.AddComponent<eng::CapsuleCollider>(eng::CapsuleColliderSettings{.radius = 0.1f, .height = 0.6f});
        // The leg's anchor lands at {0.1, -0.15, 0} in the pelvis, level with the bottom face of
        // its box of height 0.3.
        leg.AddComponent<eng::ConeTwistJoint>(eng::ConeTwistJointSettings{
            .connectedBody = pelvis.GetComponent<eng::Rigidbody>(), .anchor = {0, 0.3f, 0}});
        ragdoll.limbs = {&pelvis, &spine, &leg};
        for (eng::SceneObject* limb : ragdoll.limbs)
            limb->GetComponent<eng::Collider>()->SetEnabled(false);
        return ragdoll;
    }

    // Adds the rigid body straight away, so that a collider or joint added afterwards finds it,
    // and so that the pelvis can be named as the connected body.
    static eng::SceneObject& Limb(eng::Scene& scene, std::string name, glm::vec3 local, eng::Node& parent) {
        eng::SceneObject& limb = scene.CreateObject(std::move(name), &parent);
        limb.GetNode().SetLocalPosition(local);
        limb.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.mass = 2, .isKinematic = true});
        return limb;
    }

    // Makes every limb dynamic before the first impulse is given, since a kinematic body ignores
    // impulses and a limb jointed to one would be held back. Each limb has mass 2 and gets the
    // same impulse, so all start at the same velocity, {4, 5, 0} for {8, 10, 0}, and the throw
    // itself does not pull at the joints.
    void Throw(glm::vec3 impulse) const {
        for (eng::SceneObject* limb : limbs) {
            limb->GetComponent<eng::Collider>()->SetEnabled(true);
            limb->GetComponent<eng::Rigidbody>()->SetIsKinematic(false);
        }
        for (eng::SceneObject* limb : limbs)
            limb->GetComponent<eng::Rigidbody>()->AddImpulse(impulse);
    }
};

// Switching the pelvis off lets its joints go; they form again when it comes back.
class PhysicsRagdollTest : public PhysicsBodyTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Pelvis, PhysicsRagdollTest, ::testing::Values(false, true),
                         [](const auto& row) { return row.param ? "SwitchedOffAndOn" : "Running"; });

TEST_P(PhysicsRagdollTest, RagdollIsStillUntilThrownThenFliesWithItsJointsHolding) {
    Ragdoll ragdoll;
    LoadScene([&](eng::Scene& scene) {
        Ground(scene);
        ragdoll = Ragdoll::Build(scene, {0, 2, 0});
    });
    eng::Node& pelvis = ragdoll.limbs[0]->GetNode();
    // The step in between lets physics see the pelvis switched off. Without it the joints might
    // not be released and formed again, which is what this variant is about.
    if (GetParam()) {
        eng::Rigidbody& pelvisBody = *ragdoll.limbs[0]->GetComponent<eng::Rigidbody>();
        pelvisBody.SetEnabled(false);
        Steps(1);
        pelvisBody.SetEnabled(true);
    }
    // These impulses reach kinematic limbs and have to vanish. If they were stored, the ragdoll
    // would drift now or fly off along z once it is thrown.
    for (eng::SceneObject* limb : ragdoll.limbs)
        limb->GetComponent<eng::Rigidbody>()->AddImpulse({0, 0, 20});
    Steps(10);
    EXPECT_EQ(pelvis.Position(), glm::vec3(0, 2, 0));

    // Where each joint's anchor lies in the pelvis, at rest.
    struct Pin {
        // Describes one joint as two points that coincide at rest, one fixed in the limb and one
        // fixed in the pelvis. The distance between them in world space later shows how far the
        // joint has been pulled apart.
        eng::Node* limb;
        glm::vec3 anchor;
        glm::vec3 inPelvis;
    };
    std::vector<Pin> pins;
    // This has to happen before the throw, while the limbs still have the pose they were built in.
    // The spine's anchor {0, -0.2, 0}, for example, becomes {0, 0.2, 0} in the pelvis.
    for (eng::SceneObject* limb : {ragdoll.limbs[1], ragdoll.limbs[2]}) {
        const glm::vec3 anchor = limb->GetComponent<eng::ConeTwistJoint>()->Settings().anchor;
        pins.push_back(
            {&limb->GetNode(), anchor, pelvis.InverseTransformPoint(limb->GetNode().TransformPoint(anchor))});
    }
    ragdoll.Throw({8, 10, 0});
    // Both points go to world space through the current transforms, so limbs may turn and the
    // whole ragdoll may travel. Only a gap of 0.05 or more at a joint counts as failure.
    const auto expectPinsHold = [&pins, &pelvis](const char* when) {
        for (const Pin& pin : pins) {
            EXPECT_LT(
                glm::distance(pin.limb->TransformPoint(pin.anchor), pelvis.TransformPoint(pin.inPelvis)),
                0.05f)
                << pin.limb->Owner().Name() << " " << when;
        }
    };
    Steps(10);
    expectPinsHold("in flight");
    // At 4 units per second for 0.2 seconds the pelvis gets to about 0.8, and the limit leaves
    // room for the swinging limbs.
    EXPECT_GT(pelvis.Position().x, 0.5f);
    // Together with the ten steps above this is two seconds. Thrown upwards at 5 from a height of
    // 2, a free body is back at ground level after about 1.3.
    Steps(90);
    expectPinsHold("landed");
    // The ground's top is at 0, so a pelvis below it has fallen through.
    EXPECT_GT(pelvis.Position().y, 0.0f);
}

// A pile of falling shapes and a thrown ragdoll, placed from the seeded random generator.
struct Pile {
    // Shapes first, then the limbs, always in creation order, so that the same index means the
    // same object in every run.
    std::vector<eng::SceneObject*> objects;
    Ragdoll ragdoll;

    // The order of creation and of random draws is part of what has to repeat, because a draw
    // added or moved here shifts each later one.
    void Build(eng::Scene& scene) {
        eng::SceneObject& ground = scene.CreateObject("Ground");
        ground.GetNode().SetPosition({0, -0.5f, 0});
        ground.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = {40, 1, 40}});
        for (int i = 0; i < 12; ++i) {
            eng::SceneObject& shape = scene.CreateObject("Shape" + std::to_string(i));
            // Heights run from 0.5 for the first shape to 7.1 for the last, so the shapes arrive
            // one after another and keep colliding for a while.
            const float height = 0.5f + 0.6f * static_cast<float>(i);
            // A braced list is evaluated from left to right, so x is always drawn before z. As
            // plain function arguments the two draws could come in either order.
            shape.GetNode().SetPosition(
                {eng::Random::Range(-1.0f, 1.0f), height, eng::Random::Range(-1.0f, 1.0f)});
            if (i % 3 == 0)
                shape.AddComponent<eng::SphereCollider>();
            if (i % 3 == 1)
                shape.AddComponent<eng::BoxCollider>();
            if (i % 3 == 2)
                shape.AddComponent<eng::CapsuleCollider>();
            shape.AddComponent<eng::Rigidbody>();
            objects.push_back(&shape);
        }
        // Stands at x = 3, beside the shapes, whose centres start between -1 and 1.
        ragdoll = Ragdoll::Build(scene, {3, 2, 0});
        objects.insert(objects.end(), ragdoll.limbs.begin(), ragdoll.limbs.end());
    }

    // Every pose after `steps` steps of a fresh engine.
    static std::vector<float> Run(int steps) {
        // The comparison needs the random generator and the physics world to start from the same
        // state in every run, whatever ran before.
        eng::Engine::Reset();
        Pile pile;
        // The builder refers to the local pile, so the scene has to be loaded before this function
        // returns, as the next line does.
        eng::SceneManager::SetBuildList({{"Pile", [&pile](eng::Scene& scene) { pile.Build(scene); }}});
        eng::SceneManager::LoadSceneImmediate(0);
        pile.ragdoll.Throw(eng::Random::InsideUnitSphere() * 10.0f);
        // Each frame lasts exactly one fixed step, so the number of frames equals the number of
        // steps.
        eng::Engine::RunFrames(steps, eng::Time::FIXED_DELTA_SECONDS);
        std::vector<float> poses;
        for (const eng::SceneObject* object : pile.objects) {
            const glm::vec3 p = object->GetNode().Position();
            const glm::quat q = object->GetNode().Rotation();
            // Seven numbers per object, position first and then rotation. With 12 shapes and 3
            // limbs a run returns 105 values.
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return poses;
    }
};

TEST_F(PhysicsBodyTest, BodySwitchedOffLeavesItsCollidersStaticAndTakesThemBackWhenOn) {
    eng::Rigidbody* body = nullptr;
    eng::Collider* part = nullptr;
    eng::Collider* sensor = nullptr;
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& cart = Object(scene, "Cart", {0, 0, 0});
        body = &cart.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.useGravity = false});
        part = &Object(scene, "Part", {1, 0, 0}, &cart.GetNode()).AddComponent<eng::BoxCollider>();
        sensor = &Object(scene, "Sensor", {-1, 0, 0}, &cart.GetNode())
                      .AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.isTrigger = true});
    });
    const auto attached = [&] {
        return std::vector<eng::Rigidbody*>{part->AttachedRigidbody().Get(),
                                            sensor->AttachedRigidbody().Get()};
    };
    Steps(1);
    EXPECT_THAT(attached(), ElementsAre(body, body));
    body->SetEnabled(false);
    Steps(1);
    EXPECT_THAT(attached(), ElementsAre(nullptr, nullptr));
    body->SetEnabled(true);
    Steps(1);
    EXPECT_THAT(attached(), ElementsAre(body, body));
    // A body that starts running nearer takes its colliders over.
    eng::Rigidbody& own = part->GetSceneObject().AddComponent<eng::Rigidbody>();
    Steps(1);
    EXPECT_THAT(attached(), ElementsAre(&own, body));
}

TEST_F(PhysicsBodyTest, SameSceneRunTwiceGivesIdenticalPoses) {
    const std::vector<float> first = Pile::Run(150);
    // Compared exactly and without tolerance on purpose: contacts magnify small differences, so
    // any order that varies between runs, of bodies or of pairs, would show up here.
    EXPECT_EQ(first, Pile::Run(150));
    EXPECT_NE(first, Pile::Run(149));  // still moving at the end: the comparison means something
}

}  // namespace

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsContactTest : public test::PhysicsTest {};

TEST_F(PhysicsContactTest, TriggerEntersAKinematicBoxOnceOnBothSidesAndNotAgainWhileInside) {
    eng::SceneObject* runner = nullptr;
    LoadScene([&](eng::Scene& scene) {
        Brick(scene, "Brick", {0, 0, 0});
        runner = &Runner(scene, "Runner", {-3.1f, 0, 0});
    });
    // 0.25 per step: a gap of 0.35, then 0.1, then an overlap of 0.15 at the ninth step.
    for (int step = 1; step <= 8; ++step) {
        // Steps one to eight bring the runner from -2.85 to -1.1, and the two boxes touch once
        // their centres are 1.0 apart.
        runner->GetNode().SetPosition({-3.1f + 0.25f * step, 0, 0});
        Steps(1);
    }
    EXPECT_THAT(calls, IsEmpty());
    runner->GetNode().SetPosition({-0.85f, 0, 0});
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("Brick.OnTriggerEnter(Runner)", "Runner.OnTriggerEnter(Brick)"));

    calls.clear();
    // Walks through the brick from one side to the other while the centres stay closer than 1.0,
    // so the pair never separates and must not enter again.
    for (float x = -0.85f; x < 0.5f; x += 0.05f) {
        runner->GetNode().SetPosition({x, 0, 0});
        Steps(1);
    }
    Steps(30);
    EXPECT_THAT(calls, IsEmpty());

    runner->GetNode().SetPosition({3, 0, 0});
    // This step has to run while the two are apart. Without it physics would never see the pair
    // separate, and coming back would not count as a new entry.
    Steps(1);
    runner->GetNode().SetPosition({0.5f, 0, 0});
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("Brick.OnTriggerEnter(Runner)", "Runner.OnTriggerEnter(Brick)"));
}

struct CapsuleTriggerCase {
    const char* name;
    bool sphere;  // else a unit box
    float x;      // of the trigger's centre, from the capsule's axis
    bool enters;
};

class PhysicsCapsuleTriggerTest : public test::PhysicsTest,
                                  public ::testing::WithParamInterface<CapsuleTriggerCase> {};

// A box or sphere trigger put beside a character's capsule (radius 0.3, on a body without
// gravity) or around it: a trigger's pair with a capsule is told only whether they overlap.
TEST_P(PhysicsCapsuleTriggerTest, TriggerEntersACapsuleExactlyWhenTheyOverlap) {
    const CapsuleTriggerCase& row = GetParam();
    eng::SceneObject* trigger = nullptr;
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& character = Object(scene, "Character", {0, 0, 0});
        character.AddComponent<eng::CapsuleCollider>(
            eng::CapsuleColliderSettings{.radius = 0.3f, .height = 1.0f});
        character.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.useGravity = false});
        trigger = &Object(scene, "Trigger", {5, 0, 0});
        if (row.sphere) {
            trigger->AddComponent<eng::SphereCollider>(eng::SphereColliderSettings{.isTrigger = true});
        } else {
            trigger->AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.isTrigger = true});
        }
    });
    Steps(1);
    trigger->GetNode().SetPosition({row.x, 0, 0});
    Steps(1);
    if (row.enters) {
        EXPECT_THAT(calls,
                    ElementsAre("Character.OnTriggerEnter(Trigger)", "Trigger.OnTriggerEnter(Character)"));
    } else {
        EXPECT_THAT(calls, IsEmpty());
    }
}

// Unit box and sphere (radius 0.5): they meet the capsule at x = 0.8.
INSTANTIATE_TEST_SUITE_P(PhysicsCapsuleTriggers, PhysicsCapsuleTriggerTest,
                         ::testing::Values(CapsuleTriggerCase{"BoxApart", false, 0.9f, false},
                                           CapsuleTriggerCase{"BoxGrazing", false, 0.75f, true},
                                           CapsuleTriggerCase{"BoxAroundIt", false, 0.0f, true},
                                           CapsuleTriggerCase{"SphereApart", true, 0.9f, false},
                                           CapsuleTriggerCase{"SphereGrazing", true, 0.75f, true},
                                           CapsuleTriggerCase{"SphereAroundIt", true, 0.0f, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhysicsContactTest, PairAtRestIsExaminedAgainOnceEitherSideMoves) {
    eng::SceneObject* brick = nullptr;
    eng::SceneObject* runner = nullptr;
    LoadScene([&](eng::Scene& scene) {
        brick = &Brick(scene, "Brick", {0, 0, 0});
        runner = &Runner(scene, "Runner", {3, 0, 0});
    });
    Steps(200);  // long enough for Bullet to put the still kinematic brick to sleep
    // Puts the brick 0.5 from the runner, which has not moved itself. The move has to wake the
    // sleeping brick, or the new overlap would be missed.
    brick->GetNode().SetPosition({2.5f, 0, 0});
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("Brick.OnTriggerEnter(Runner)", "Runner.OnTriggerEnter(Brick)"));

    // Moves that a query synced between two steps count for the next step as well.
    calls.clear();
    runner->GetNode().SetPosition({6, 0, 0});
    std::vector<eng::Ref<eng::Collider>> found(1);
    // The query runs before any step and must already find the runner at its new place, so it has
    // to bring moved nodes into the physics world itself. The following step may not take the
    // runner for unmoved because of that.
    EXPECT_EQ(eng::Physics::OverlapSphere({6, 0, 0}, 0.1f, found), 1);
    Steps(1);
    runner->GetNode().SetPosition({3, 0, 0});
    EXPECT_EQ(eng::Physics::OverlapSphere({3, 0, 0}, 0.1f, found), 1);
    // The runner is back at 0.5 from the brick. Had the query used up the news of either move, the
    // leaving or the new entry would be lost.
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("Brick.OnTriggerEnter(Runner)", "Runner.OnTriggerEnter(Brick)"));
}

// Switching a collider off removes its pairs without an event; back on, it enters again. A
// pooled brick goes through this: deactivated, parked, moved, activated.
struct SwitchCase {
    const char* name;
    // Switches the brick off or on. One row toggles just its collider and leaves the object
    // running, the other the whole object.
    std::function<void(eng::SceneObject& brick, bool on)> set;
};

void PrintTo(const SwitchCase& row, std::ostream* out) {
    *out << row.name;
}

class PhysicsSwitchTest : public test::PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

// The brick is moved far away and back while it is off, and each move is followed by steps that
// must stay silent. It ends up overlapping the runner again before it is switched on, so the new
// entry comes from the switch alone and not from a move.
TEST_P(PhysicsSwitchTest, SwitchedOffFiresNothingAndSwitchedBackOnEntersAgain) {
    eng::SceneObject* brick = nullptr;
    LoadScene([&](eng::Scene& scene) {
        brick = &Brick(scene, "Brick", {0, 0, 0});
        Runner(scene, "Runner", {0.5f, 0, 0});
    });
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("Brick.OnTriggerEnter(Runner)", "Runner.OnTriggerEnter(Brick)"));

    calls.clear();
    GetParam().set(*brick, false);
    Steps(5);
    brick->GetNode().SetPosition({0, 1000, 0});
    Steps(5);
    // 0.3 from the runner and therefore overlapping, but nothing may fire while the brick is off.
    brick->GetNode().SetPosition({0.2f, 0, 0});
    Steps(5);
    EXPECT_THAT(calls, IsEmpty());

    GetParam().set(*brick, true);
    Steps(5);
    EXPECT_THAT(calls, ElementsAre("Brick.OnTriggerEnter(Runner)", "Runner.OnTriggerEnter(Brick)"));
    // Switching off and on must not lose the body's settings. A brick that came back as a dynamic
    // body would start to fall.
    EXPECT_TRUE(brick->GetComponent<eng::Rigidbody>()->IsKinematic());
}

// No step runs between the two switches, so physics finds the collider on both before and after.
// The pair still has to be forgotten, or a pooled brick reused within one step would give no
// event.
TEST_P(PhysicsSwitchTest, SwitchedOffAndOnBetweenTwoStepsEntersAgain) {
    eng::SceneObject* brick = nullptr;
    LoadScene([&](eng::Scene& scene) {
        brick = &Brick(scene, "Brick", {0, 0, 0});
        Runner(scene, "Runner", {0.5f, 0, 0});
    });
    Steps(1);
    calls.clear();
    GetParam().set(*brick, false);
    GetParam().set(*brick, true);
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("Brick.OnTriggerEnter(Runner)", "Runner.OnTriggerEnter(Brick)"));
}

INSTANTIATE_TEST_SUITE_P(PhysicsSwitches, PhysicsSwitchTest,
                         ::testing::Values(SwitchCase{"ColliderEnabled",
                                                      [](eng::SceneObject& brick, bool on) {
                                                          brick.GetComponent<eng::BoxCollider>()->SetEnabled(
                                                              on);
                                                      }},
                                           SwitchCase{"ObjectActive", [](eng::SceneObject& brick,
                                                                         bool on) { brick.SetActive(on); }}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhysicsContactTest, DestroyedObjectLeavesWithoutAnEventAndTheOtherSideCarriesOn) {
    eng::SceneObject* first = nullptr;
    LoadScene([&](eng::Scene& scene) {
        first = &Brick(scene, "First", {0, 0, 0});
        Runner(scene, "Runner", {0.5f, 0, 0});
    });
    Steps(1);
    calls.clear();
    eng::Object::Destroy(*first);
    // The runner gets no call about the vanished brick either, and several steps are run to catch
    // a late one.
    Steps(3);
    EXPECT_THAT(calls, IsEmpty());

    // A second scene shows that the destroyed collider left nothing behind that disturbs new
    // pairs. The list needs no clearing, as it has just been found empty.
    LoadScene([&](eng::Scene& scene) {
        Brick(scene, "Second", {0, 0, 0});
        Runner(scene, "Runner", {0.5f, 0, 0});
    });
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("Second.OnTriggerEnter(Runner)", "Runner.OnTriggerEnter(Second)"));
}

// Collects what it touches at once, as game code may: the rest of the step's events must cope.
class Collector : public eng::Component {
protected:
    // Destroys the other object in the middle of event delivery, while events for the same step
    // are still waiting, some of them addressed to that very object.
    void OnTriggerEnter(eng::Collider& other) override {
        eng::Object::DestroyImmediate(other.GetSceneObject());
    }
};

TEST_F(PhysicsContactTest, ObjectDestroyedByAnEarlierCallbackOfTheStepGetsNoFurtherEvents) {
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& collector = Runner(scene, "Collector", {0, 0, 0});
        collector.AddComponent<Collector>();
        Brick(scene, "BrickA", {0.5f, 0, 0});
        Brick(scene, "BrickB", {-0.5f, 0, 0});
    });
    // The first step reports both pairs, and the second would reveal events still kept for the
    // destroyed bricks.
    Steps(2);
    // Each pair's first side is the collector (created first): it destroys the brick before the
    // brick's own side is due.
    EXPECT_THAT(calls, ElementsAre("Collector.OnTriggerEnter(BrickA)", "Collector.OnTriggerEnter(BrickB)"));
}

// The stack's collider belongs to the body on its parent, so its side of a pair is told twice:
// first the object with the collider, then the object with the body. A brick has both on one
// object and is told once. All calls of one pair come before those of the next, and bricks come
// first because they were created before the stack.
TEST_F(PhysicsContactTest, EventsGoToTheColliderObjectAndItsBodyObjectPairByPairInCreationOrder) {
    eng::SceneObject* stack = nullptr;
    eng::Rigidbody* body = nullptr;
    LoadScene([&](eng::Scene& scene) {
        Brick(scene, "BrickA", {0.6f, 0, 0});
        Brick(scene, "BrickB", {-0.6f, 0, 0});
        eng::SceneObject& character = Object(scene, "Character", {0, 0, 0});
        body = &character.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.isKinematic = true});
        stack = &Object(scene, "Stack", {0, 0, 0}, &character.GetNode());
        stack->AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.isTrigger = true});
    });
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("BrickA.OnTriggerEnter(Stack)", "Stack.OnTriggerEnter(BrickA)",
                                   "Character.OnTriggerEnter(BrickA)", "BrickB.OnTriggerEnter(Stack)",
                                   "Stack.OnTriggerEnter(BrickB)", "Character.OnTriggerEnter(BrickB)"));
    EXPECT_EQ(stack->GetComponent<eng::BoxCollider>()->AttachedRigidbody(), body);
}

// Pushes its body along +x every physics step.
class Pusher : public eng::Component {
public:
    explicit Pusher(glm::vec3 force) : _force(force) {}

protected:
    // The force is given again at each fixed step, so the push goes on after the wall has stopped
    // the body. The rigid body has to be on the same object.
    void OnFixedUpdate() override { GetComponent<eng::Rigidbody>()->AddForce(_force); }

private:
    glm::vec3 _force;
};

// The ball keeps pressing against the wall for the rest of the 150 steps, so a contact that
// flickered would show up as additional enter calls.
TEST_F(PhysicsContactTest, DynamicBodyPushedIntoAStaticWallIsStoppedAndEntersOnceWithTheWallsTag) {
    eng::SceneObject* ball = nullptr;
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& wall = Object(scene, "Wall", {5, 0, 0});
        wall.SetTag("WallPlayer");
        wall.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = {1, 4, 4}});
        ball = &Object(scene, "Ball", {0, 0, 0});
        ball->AddComponent<eng::SphereCollider>();
        ball->AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.useGravity = false});
        ball->AddComponent<Pusher>(glm::vec3(20, 0, 0));
    });
    Steps(150);

    EXPECT_THAT(calls, ElementsAre("Wall.OnCollisionEnter(Ball)", "Ball.OnCollisionEnter(Wall)"));
    // The wall's near face is at 5 - 0.5 = 4.5, and the ball's radius of 0.5 leaves its centre at
    // 4.0.
    EXPECT_NEAR(ball->GetNode().Position().x, 4.0f, 0.02f);
    EXPECT_NEAR(ball->GetComponent<eng::Rigidbody>()->Velocity().x, 0.0f, 0.05f);
    // Taken from the ball's own recorder, so the hit describes the wall. With no recorded
    // collision, at() throws instead of reading past the end.
    const test::ContactRecorder::Hit& hit = ball->GetComponent<test::ContactRecorder>()->collisions.at(0);
    EXPECT_TRUE(hit.sceneObject->CompareTag("WallPlayer"));
    // An assertion that ends the test, because the lines below read the first contact.
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.x, 4.5f, 0.02f);
    // The normal points from the wall towards the ball, that is, towards the object that receives
    // the call.
    EXPECT_NEAR(hit.contacts[0].normal.x, -1.0f, 1e-3f);
}

// A collision enter needs a dynamic body on at least one side.
struct SolidPairCase {
    const char* name;
    bool ballKinematic;
    // Without a body of its own the wall is a static collider.
    bool wallHasKinematicBody;
    bool enters;
};

void PrintTo(const SolidPairCase& row, std::ostream* out) {
    *out << row.name;
}

class PhysicsSolidPairTest : public test::PhysicsTest, public ::testing::WithParamInterface<SolidPairCase> {};

TEST_P(PhysicsSolidPairTest, CollisionEnterOnlyWithADynamicBody) {
    const SolidPairCase& pair = GetParam();
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& wall = Object(scene, "Wall", {5, 0, 0});
        wall.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = {1, 4, 4}});
        if (pair.wallHasKinematicBody)
            wall.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.isKinematic = true});
        // With a radius of 0.5 the ball reaches 4.7, which is 0.2 inside the wall's face at 4.5.
        // The pair overlaps from the start, so the kinematic rows stay silent because of the rule
        // and not because nothing touches.
        eng::SceneObject& ball = Object(scene, "Ball", {4.2f, 0, 0});
        ball.AddComponent<eng::SphereCollider>();
        ball.AddComponent<eng::Rigidbody>(
            eng::RigidbodySettings{.isKinematic = pair.ballKinematic, .useGravity = false});
    });
    Steps(3);
    if (pair.enters) {
        EXPECT_THAT(calls, ElementsAre("Wall.OnCollisionEnter(Ball)", "Ball.OnCollisionEnter(Wall)"));
    } else {
        EXPECT_THAT(calls, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsBodies, PhysicsSolidPairTest,
                         ::testing::Values(SolidPairCase{"DynamicAndStatic", false, false, true},
                                           SolidPairCase{"DynamicAndKinematic", false, true, true},
                                           SolidPairCase{"KinematicAndStatic", true, false, false},
                                           SolidPairCase{"KinematicAndKinematic", true, true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The wall hears of the bumper, the object with the collider, while on the other side both the
// bumper and the cart that owns the body are told.
TEST_F(PhysicsContactTest, SolidColliderOnAChildMovesWithItsBodyAndReportsToBothObjects) {
    eng::SceneObject* cart = nullptr;
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& wall = Object(scene, "Wall", {5, 0, 0});
        wall.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = {1, 4, 4}});
        cart = &Object(scene, "Cart", {0, 0, 0});
        cart->AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.useGravity = false});
        eng::SceneObject& bumper = Object(scene, "Bumper", {1, 0, 0}, &cart->GetNode());
        bumper.AddComponent<eng::BoxCollider>();
    });
    cart->GetComponent<eng::Rigidbody>()->SetVelocity({4, 0, 0});
    // The bumper's face starts at 1.5 and has 3 units to go at a speed of 4, so it arrives after
    // about 38 steps and then stays in contact.
    Steps(100);

    EXPECT_THAT(calls, ElementsAre("Wall.OnCollisionEnter(Bumper)", "Bumper.OnCollisionEnter(Wall)",
                                   "Cart.OnCollisionEnter(Wall)"));
    // The bumper's face (cart + 1.5) rests on the wall's (4.5).
    EXPECT_NEAR(cart->GetNode().Position().x, 3.0f, 0.03f);
}

// Trigger, box and capsule overlap on a dynamic body, so each pair would report if it came from
// two bodies. Sharing one body is what keeps them silent.
TEST_F(PhysicsContactTest, CollidersOfOneBodyNeverTouchEachOther) {
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& character = Object(scene, "Character", {0, 0, 0});
        character.AddComponent<eng::CapsuleCollider>();
        character.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.useGravity = false});
        eng::SceneObject& stack = Object(scene, "Stack", {0, 0.5f, 0}, &character.GetNode());
        stack.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.isTrigger = true});
        stack.AddComponent<eng::SphereCollider>();
    });
    Steps(5);
    EXPECT_THAT(calls, IsEmpty());
}

// The first step makes the keeper part of the first scene's world, so the load really has to move
// its collider from one world to the other.
TEST_F(PhysicsContactTest, ColliderKeptAcrossASceneLoadJoinsTheNewScenesWorld) {
    LoadScenes({[&](eng::Scene& scene) {
                    eng::SceneObject& keeper = Runner(scene, "Keeper", {0, 0, 0});
                    eng::SceneManager::DontDestroyOnLoad(keeper);
                },
                [&](eng::Scene& scene) {
                    Brick(scene, "Brick", {0.5f, 0, 0});
                }});
    Steps(1);
    // Index 1 is the second builder in the list above. The brick it creates already overlaps the
    // kept runner.
    eng::SceneManager::LoadSceneImmediate(1);
    Steps(1);
    // The keeper comes first because it was created earlier, and that order holds across the load.
    EXPECT_THAT(calls, ElementsAre("Keeper.OnTriggerEnter(Brick)", "Brick.OnTriggerEnter(Keeper)"));
}

}  // namespace

/*
 * Checks which object holds a singleton's slot when there are duplicates, none at all, or several
 * scenes. CountingSingleton counts the start-up work and enabling that the base class lets
 * through, and Neighbour does the same for a plain component beside a duplicate. The order of
 * events decides the tests: components added in a scene build are created only after the build, a
 * duplicate lives until the next frame, and Instance() makes a missing singleton at once. Reads of
 * a duplicate's counters must therefore come before the next Frames call.
 */
#include "game/foundation/SingletonMono.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/flow/TimerManager.h"
#include "game/foundation/CameraManager.h"
#include "tests/support/HeadlessTest.h"

namespace {

// Counts what the base class lets through: start-up work and enabling.
class CountingSingleton : public game::SingletonMono<CountingSingleton> {
public:
    int awakes = 0;
    int enables = 0;

protected:
    // Runs only for the component that gets the slot; a duplicate never reaches it.
    void OnAwake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

// Counts the creation and enabling of a duplicate's neighbour on the same object.
class Neighbour : public eng::Component {
public:
    int creations = 0;
    int enables = 0;

protected:
    // Creation is not filtered here, which makes this class the contrast to the singleton.
    void OnCreate() override { ++creations; }
    void OnEnable() override { ++enables; }
};

using SingletonMonoTest = test::HeadlessTest;

TEST_F(SingletonMonoTest, TheFirstCreatedWinsAndADuplicateRemovesItsWholeObjectUnused) {
    eng::Ref<CountingSingleton> first;
    eng::Ref<CountingSingleton> second;
    eng::Ref<eng::SceneObject> secondObject;
    eng::Ref<eng::SceneObject> secondChild;
    LoadScene([&](eng::Scene& scene) {
        first = scene.CreateObject("First").AddComponent<CountingSingleton>();
        secondObject = scene.CreateObject("Second");
        second = secondObject->AddComponent<CountingSingleton>();
        // The child is there to show that removal takes everything under the duplicate's object as
        // well.
        secondChild = scene.CreateObject("Child", &secondObject->GetNode());
    });
    EXPECT_EQ(&CountingSingleton::Instance(), first.Get());
    EXPECT_EQ(first->awakes, 1);
    // The duplicate can still be read here, because its object is removed only during the next
    // frame.
    EXPECT_EQ(second->awakes, 0);
    EXPECT_EQ(second->enables, 0);  // never enabled before it goes
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_FALSE(secondChild);
    EXPECT_EQ(&CountingSingleton::Instance(), first.Get());
}

TEST_F(SingletonMonoTest, ADuplicatesNeighboursRunAsUsualWhileTheDuplicateStaysIdle) {
    eng::Ref<CountingSingleton> duplicate;
    eng::Ref<Neighbour> neighbour;
    eng::Ref<eng::SceneObject> object;
    LoadScene([&](eng::Scene& scene) {
        scene.CreateObject("First").AddComponent<CountingSingleton>();
        object = scene.CreateObject("Second");
        duplicate = object->AddComponent<CountingSingleton>();
        neighbour = object->AddComponent<Neighbour>();
    });
    // Only the duplicate component is held back. Its object stays active until it goes, so the
    // neighbour is created and enabled as usual.
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(neighbour->creations, 1);
    EXPECT_EQ(neighbour->enables, 1);
    EXPECT_FALSE(duplicate->IsActiveAndEnabled());
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(duplicate);
}

TEST_F(SingletonMonoTest, AMissingSingletonIsCreatedOnDemandOnceAndIsNullNeverCreates) {
    LoadScene([](eng::Scene& scene) { scene.CreateObject("Other"); });
    // Asked twice on purpose: if the first question created the manager, the second would answer
    // false.
    EXPECT_TRUE(game::TimerManager::IsNull());
    EXPECT_TRUE(game::TimerManager::IsNull());
    EXPECT_EQ(eng::SceneManager::ActiveScene().FindObjectByName("TimerManager"), nullptr);

    // Asking for the instance creates an object named after the class. Together with "Other" that
    // makes the two objects counted below, and the second call to Instance() must not add a third.
    game::TimerManager& made = game::TimerManager::Instance();
    EXPECT_EQ(made.GetSceneObject().Name(), "TimerManager");
    EXPECT_EQ(eng::SceneManager::ActiveScene().FindObjectByName("TimerManager"), &made.GetSceneObject());
    EXPECT_EQ(&game::TimerManager::Instance(), &made);
    EXPECT_FALSE(game::TimerManager::IsNull());
    EXPECT_EQ(eng::SceneManager::ActiveScene().ObjectCount(), 2u);
}

TEST_F(SingletonMonoTest, ASceneLoadHandsTheSlotToTheNewScenesOwnSingleton) {
    eng::Ref<CountingSingleton> old;
    eng::Ref<CountingSingleton> fresh;
    bool freshWasInstanceAtItsCreation = false;
    LoadScenes({[&](eng::Scene& scene) { old = scene.CreateObject("Old").AddComponent<CountingSingleton>(); },
                [&](eng::Scene& scene) {
                    fresh = scene.CreateObject("Fresh").AddComponent<CountingSingleton>();
                    // A later object's creation sees the new scene's singleton already stored.
                    struct Probe : eng::Component {
                        // Both are pointers to the test's locals, which outlive the load. The Ref
                        // is read through its address when OnCreate runs, so the comparison uses
                        // its value at that moment.
                        bool* seen;
                        eng::Ref<CountingSingleton>* expected;
                        Probe(bool* s, eng::Ref<CountingSingleton>* e) : seen(s), expected(e) {}
                        // Runs after Fresh has been created, because Probe was added later in the
                        // build. If the old singleton still held the slot at this point, the flag
                        // would stay false.
                        void OnCreate() override {
                            *seen = &CountingSingleton::Instance() == expected->Get();
                        }
                    };
                    scene.CreateObject("Probe").AddComponent<Probe>(&freshWasInstanceAtItsCreation, &fresh);
                }});
    ASSERT_EQ(&CountingSingleton::Instance(), old.Get());

    eng::SceneManager::LoadScene(1);
    Frames(1);
    // The old scene's singleton must be gone without making the new one look like a duplicate,
    // which awakes == 1 confirms.
    EXPECT_FALSE(old);
    EXPECT_TRUE(freshWasInstanceAtItsCreation);
    EXPECT_EQ(fresh->awakes, 1);
    EXPECT_EQ(&CountingSingleton::Instance(), fresh.Get());
}

TEST_F(SingletonMonoTest, ASingletonKeptAcrossLoadsMakesTheNextScenesOneRemoveItself) {
    eng::Ref<CountingSingleton> kept;
    eng::Ref<eng::SceneObject> newcomer;
    LoadScenes({[&](eng::Scene& scene) {
                    eng::SceneObject& parent = scene.CreateObject("Parent");
                    eng::SceneObject& object = scene.CreateObject("Kept", &parent.GetNode());
                    kept = object.AddComponent<CountingSingleton>();
                    // Set after AddComponent but still in time, because creation waits for the end
                    // of the build and reads the flag then.
                    kept->dontDestroyOnLoad = true;
                },
                [&](eng::Scene& scene) {
                    newcomer = scene.CreateObject("Newcomer");
                    newcomer->AddComponent<CountingSingleton>();
                }});
    EXPECT_EQ(kept->GetNode().Parent(), nullptr);  // a root, so that it can survive

    eng::SceneManager::LoadScene(1);
    // One frame for the load and one for the newcomer to remove itself as a duplicate.
    Frames(2);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(newcomer);
    EXPECT_EQ(&CountingSingleton::Instance(), kept.Get());
}

TEST_F(SingletonMonoTest, AnInstanceAskedForDuringTheBuildBeatsTheScenesOwn) {
    eng::Ref<CountingSingleton> early;
    eng::Ref<eng::SceneObject> scenesOwn;
    LoadScene([&](eng::Scene& scene) {
        scenesOwn = scene.CreateObject("ScenesOwn");
        scenesOwn->AddComponent<CountingSingleton>();
        // The scene's own singleton has been added but not yet created, so the slot is still empty
        // and a second object is made here. That one takes the slot, and the scene's own becomes
        // the duplicate.
        early = CountingSingleton::Instance();
    });
    EXPECT_EQ(early->GetSceneObject().Name(), "CountingSingleton");
    EXPECT_EQ(early->awakes, 1);  // its held creation did not take it for a duplicate
    Frames(1);
    EXPECT_FALSE(scenesOwn);
    EXPECT_EQ(&CountingSingleton::Instance(), early.Get());
}

TEST_F(SingletonMonoTest, CameraManagerAwakeIsLoggedAsNotImplementedYetItsCameraWorks) {
    eng::Ref<game::CameraManager> manager;
    eng::Ref<eng::Camera> first;
    LoadScene([&](eng::Scene& scene) {
        manager = scene.CreateObject("Cameras").AddComponent<game::CameraManager>();
        manager->dontDestroyOnLoad = true;
        eng::SceneObject& camera = scene.CreateObject("Camera");
        camera.SetTag(eng::Camera::MAIN_CAMERA_TAG);
        first = camera.AddComponent<eng::Camera>();
    });
    // The error from the start-up work is logged and does not leave LoadScene. The slot was filled
    // before it, so Instance() still works, but the request to survive loads has no effect.
    EXPECT_EQ(ErrorsContaining("NotImplementedError"), 1);
    EXPECT_EQ(&game::CameraManager::Instance(), manager.Get());
    EXPECT_EQ(&manager->GetSceneObject().GetScene(), &eng::SceneManager::ActiveScene());  // not kept

    EXPECT_EQ(manager->MainCamera(), first);
    eng::Object::Destroy(first->GetSceneObject());
    Frames(1);
    // With its camera destroyed the manager gives an empty reference. That result is not kept, so
    // the replacement is found by its tag on the next call.
    EXPECT_FALSE(manager->MainCamera());
    eng::SceneObject& replacement = eng::SceneObject::Create("Replacement");
    replacement.SetTag(eng::Camera::MAIN_CAMERA_TAG);
    eng::Camera& second = replacement.AddComponent<eng::Camera>();
    EXPECT_EQ(manager->MainCamera().Get(), &second);
}

}  // namespace

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/HeadlessTest.h"

namespace {

using test::CallRecorder;
using ::testing::ElementsAre;

// Works on a copy, so the shared list stays whole. The fragment matches anywhere in a line:
// "Fixed" drops the fixed steps alone, while "Update" drops OnUpdate, OnLateUpdate and
// OnFixedUpdate together.
std::vector<std::string> Without(std::vector<std::string> calls, const std::string& fragment) {
    std::erase_if(calls, [&](const std::string& call) { return call.find(fragment) != std::string::npos; });
    return calls;
}

// Reads a sibling's field at creation: the scene's wiring must already be in place.
class Wired : public eng::Component {
public:
    eng::Ref<eng::SceneObject> target;
    bool sawTargetAtCreate = false;

protected:
    void OnCreate() override { sawTargetAtCreate = static_cast<bool>(target); }
};

class Throwing : public eng::Component {
public:
    int updates = 0;
    eng::Ref<eng::SceneObject> absent;

protected:
    void OnUpdate() override {
        // Counted before the throw, so the number shows how often the update was entered.
        ++updates;
        absent->SetActive(false);  // absent: throws NullReferenceError
    }
};

// Raises an event that objects elsewhere in the scene listen to.
class Hub : public eng::Component {
public:
    eng::Event<void()> onPing;
};

// Listens to a hub on another object exactly while enabled, as the game's subscribers do: a hub
// already gone when this one is disabled is a NullReferenceError.
class Listener : public eng::Component {
public:
    eng::Ref<Hub> hub;
    int pings = 0;

protected:
    // The hub must be set before this runs. That holds in a scene build, where enabling waits for
    // the builder to finish; with AddComponent at run time the component is enabled at once,
    // before a caller could set the field.
    void OnEnable() override { hub->onPing.Add(this, &Listener::Ping); }
    // Needs the hub to be alive still. Using an absent one throws, which leaves a line in the log,
    // and that is how the unload test notices a wrong order.
    void OnDisable() override { hub->onPing.Remove(this, &Listener::Ping); }

private:
    void Ping() { ++pings; }
};

// Writes its first frame, fixed steps and trigger contacts into a shared list.
class FirstFrameProbe : public eng::Component {
public:
    // Keeps a pointer to the caller's list, which must outlive the component.
    explicit FirstFrameProbe(std::vector<std::string>& calls) : _calls(&calls) {}

protected:
    void OnStart() override { _calls->push_back("OnStart"); }
    void OnFixedUpdate() override { _calls->push_back("OnFixedUpdate"); }
    void OnTriggerEnter(eng::Collider& other) override {
        _calls->push_back("OnTriggerEnter(" + other.Name() + ")");
    }

private:
    std::vector<std::string>* _calls;
};

// In its first update, makes a trigger with a probe where a brick already lies.
class TriggerSpawner : public eng::Component {
public:
    explicit TriggerSpawner(std::vector<std::string>& calls) : _calls(&calls) {}

protected:
    void OnUpdate() override {
        // Without this guard every update would spawn another object.
        if (_spawned)
            return;
        _spawned = true;
        // Nothing moves the new object or the brick, so their colliders overlap from the start. It
        // is created at once, but its first frame is still to come when this update ends.
        eng::SceneObject& spawned = eng::SceneObject::Create("Spawned");
        spawned.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.isTrigger = true});
        spawned.AddComponent<FirstFrameProbe>(*_calls);
    }

private:
    std::vector<std::string>* _calls;
    bool _spawned = false;
};

class LifecycleTest : public test::HeadlessTest {
protected:
    std::vector<std::string> calls;  // outlives the scene, which the fixture tears down
};

TEST_F(LifecycleTest, SceneCreatesEverythingBeforeAnyFirstFrameInBuildOrder) {
    Wired* wired = nullptr;
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& a = scene.CreateObject("A");
        a.AddComponent<CallRecorder>(calls, "A");
        eng::SceneObject& b = scene.CreateObject("B");
        b.AddComponent<CallRecorder>(calls, "B");
        wired = &b.AddComponent<Wired>();
        wired->target = eng::Ref<eng::SceneObject>(a);  // set after AddComponent: still before creation
        // Still inside the builder: components have been added, but none has been created yet.
        EXPECT_TRUE(calls.empty());
    });
    EXPECT_TRUE(wired->sawTargetAtCreate);
    // Each object is created and enabled before the next one is created, in the order the builder
    // made them.
    EXPECT_THAT(calls, ElementsAre("A.OnCreate", "A.OnEnable", "B.OnCreate", "B.OnEnable"));
    calls.clear();
    // Phases run across all objects, not object by object: both starts, then both updates, then
    // both late updates. The second frame repeats all but the starts.
    Frames(2);
    EXPECT_THAT(Without(calls, "Fixed"), ElementsAre("A.OnStart", "B.OnStart", "A.OnUpdate", "B.OnUpdate",
                                                     "A.OnLateUpdate", "B.OnLateUpdate", "A.OnUpdate",
                                                     "B.OnUpdate", "A.OnLateUpdate", "B.OnLateUpdate"));
}

TEST_F(LifecycleTest, UnloadDisablesTheWholeSceneBeforeDestroyingAnyOfIt) {
    eng::Ref<eng::SceneObject> group;
    const auto level = [&](eng::Scene& scene) {
        // The hub's root comes first, so a root-by-root unload would free it before the
        // listener below another root is disabled.
        eng::SceneObject& hubRoot = scene.CreateObject("HubRoot");
        hubRoot.AddComponent<CallRecorder>(calls, "HubRoot");
        eng::SceneObject& hubObject = scene.CreateObject("Hub", &hubRoot.GetNode());
        Hub& hub = hubObject.AddComponent<Hub>();
        hubObject.AddComponent<CallRecorder>(calls, "Hub");
        eng::SceneObject& listenerRoot = scene.CreateObject("ListenerRoot");
        listenerRoot.AddComponent<CallRecorder>(calls, "ListenerRoot");
        listenerRoot.AddComponent<Listener>().hub = hub;
        // Within one object with children too: the child listens to its parent.
        group = scene.CreateObject("Group");
        eng::SceneObject& member = scene.CreateObject("Member", &group->GetNode());
        member.AddComponent<Listener>().hub = group->AddComponent<Hub>();
    };
    LoadScenes({level, level});
    Frames(1);
    eng::SceneManager::LoadScene(1);  // next
    calls.clear();
    Frames(1);
    EXPECT_THAT(
        Without(calls, "Update"),
        ElementsAre("HubRoot.OnDisable", "Hub.OnDisable", "ListenerRoot.OnDisable", "HubRoot.OnDestroy",
                    "Hub.OnDestroy", "ListenerRoot.OnDestroy", "HubRoot.OnCreate", "HubRoot.OnEnable",
                    "Hub.OnCreate", "Hub.OnEnable", "ListenerRoot.OnCreate", "ListenerRoot.OnEnable"));
    eng::SceneManager::LoadScene(1);  // retry
    Frames(1);
    ASSERT_TRUE(group);
    eng::Object::DestroyImmediate(*group);  // one object with children
    eng::Engine::SendApplicationQuit();     // quit
    eng::Engine::Reset();
    EXPECT_THAT(CapturedLines(), ::testing::IsEmpty());
}

TEST_F(LifecycleTest, PendingFirstFramesRunBeforeTheFramesFixedStepsAndContacts) {
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& brick = scene.CreateObject("Brick");
        brick.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.isTrigger = true});
        brick.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.isKinematic = true});
        scene.CreateObject("Spawner").AddComponent<TriggerSpawner>(calls);
    });
    // The first frame's update spawns the object. The second must run its OnStart ahead of that
    // frame's fixed step, which is the first one able to report the contact.
    eng::Engine::RunFrames(3, eng::Time::FIXED_DELTA_SECONDS);  // one fixed step per frame
    // Guards front() below, which is undefined on an empty list.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "OnStart");
    EXPECT_THAT(calls, ::testing::Contains("OnTriggerEnter(Brick)"));
}

TEST_F(LifecycleTest, DisabledComponentOfAnActiveObjectIsCreatedAndWaitsForItsEnabling) {
    CallRecorder* inScene = nullptr;
    CallRecorder* inSleeper = nullptr;
    eng::SceneObject* sleeper = nullptr;
    LoadScene([&](eng::Scene& scene) {
        inScene = &scene.CreateObject("Awake").AddComponent<CallRecorder>(calls, "A");
        inScene->SetEnabled(false);
        sleeper = &scene.CreateObject("Sleeper");
        sleeper->SetActive(false);
        inSleeper = &sleeper->AddComponent<CallRecorder>(calls, "S");
        inSleeper->SetEnabled(false);
    });
    Frames(2);
    EXPECT_THAT(calls, ElementsAre("A.OnCreate"));
    sleeper->SetActive(true);
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("A.OnCreate", "S.OnCreate"));

    calls.clear();
    inScene->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(Without(calls, "Fixed"),
                ElementsAre("A.OnEnable", "A.OnStart", "A.OnUpdate", "A.OnLateUpdate"));
}

TEST_F(LifecycleTest, AddComponentAtRunTimeCreatesAtOnceAndStartsNextFrame) {
    eng::SceneObject& object = eng::SceneObject::Create("Late");
    // Outside a scene build, creation and enabling happen inside AddComponent itself; only OnStart
    // waits for a frame.
    object.AddComponent<CallRecorder>(calls, "L");
    EXPECT_THAT(calls, ElementsAre("L.OnCreate", "L.OnEnable"));
    Frames(1);
    EXPECT_THAT(Without(calls, "Fixed"),
                ElementsAre("L.OnCreate", "L.OnEnable", "L.OnStart", "L.OnUpdate", "L.OnLateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesBelowAndReactivationEnablesOnceEach) {
    eng::SceneObject& parent = eng::SceneObject::Create("Parent");
    eng::SceneObject& child = eng::SceneObject::Create("Child");
    eng::SceneObject& sleeper = eng::SceneObject::Create("Sleeper");
    child.GetNode().SetParent(&parent.GetNode());
    sleeper.GetNode().SetParent(&parent.GetNode());
    child.AddComponent<CallRecorder>(calls, "C");
    sleeper.SetActive(false);
    sleeper.AddComponent<CallRecorder>(calls, "S");  // inactive: not even created yet
    calls.clear();

    parent.SetActive(false);
    // Setting the state it already has must not produce a second call; the same goes for the
    // repeated activation below.
    parent.SetActive(false);
    // The child's own flag stays true while the hierarchy makes it inactive, and that is how it
    // comes back with its parent.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    parent.SetActive(true);
    // The sleeper is missing here because its own flag keeps it inactive whatever its parent does.
    EXPECT_THAT(calls, ElementsAre("C.OnDisable", "C.OnEnable"));

    calls.clear();
    sleeper.SetActive(true);
    EXPECT_THAT(calls, ElementsAre("S.OnCreate", "S.OnEnable"));

    calls.clear();
    auto& recorder = *child.GetComponent<CallRecorder>();
    recorder.SetEnabled(false);
    parent.SetActive(false);
    parent.SetActive(true);
    recorder.SetEnabled(true);  // a disabled component sits out its parent's toggle
    // C's two lines come from its own SetEnabled calls. The parent's toggle in between reaches
    // only S, which is active by now.
    EXPECT_THAT(calls, ElementsAre("C.OnDisable", "S.OnDisable", "S.OnEnable", "C.OnEnable"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    eng::SceneObject& hidden = eng::SceneObject::Create("Hidden");
    hidden.SetActive(false);
    eng::SceneObject& item = eng::SceneObject::Create("Item");
    item.AddComponent<CallRecorder>(calls, "I");
    calls.clear();
    item.GetNode().SetParent(&hidden.GetNode());
    // Leaving the inactive parent makes the item active again, since its own flag was never
    // cleared.
    item.GetNode().Detach();
    EXPECT_THAT(calls, ElementsAre("I.OnDisable", "I.OnEnable"));
}

TEST_F(LifecycleTest, DestroyedObjectIsAbsentEverywhereAfterTheFrame) {
    eng::SceneObject& root = eng::SceneObject::Create("Root");
    eng::SceneObject& child = eng::SceneObject::Create("Child");
    child.GetNode().SetParent(&root.GetNode());
    child.AddComponent<CallRecorder>(calls, "C");
    const eng::Ref<eng::SceneObject> rootRef(root);
    const eng::Ref<eng::SceneObject> childRef(child);
    // Taken while everything is alive, so the test can watch all three references turn absent
    // together.
    const eng::Ref<CallRecorder> componentRef = child.GetComponent<CallRecorder>();
    calls.clear();

    eng::Object::Destroy(root);
    eng::Object::Destroy(root);  // twice is harmless
    EXPECT_TRUE(rootRef);        // destruction is deferred to the end of the frame
    // The object still lives through this whole frame: the child gets its first frame and its
    // updates before it is disabled and destroyed.
    Frames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef, nullptr);
    EXPECT_EQ(rootRef, childRef);  // every absent Ref equals every other
    EXPECT_THROW(rootRef->Name(), eng::NullReferenceError);
    EXPECT_THAT(Without(calls, "Fixed"),
                ElementsAre("C.OnStart", "C.OnUpdate", "C.OnLateUpdate", "C.OnDisable", "C.OnDestroy"));
    // Destroying the root took its child along.
    EXPECT_EQ(eng::SceneManager::ActiveScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    eng::SceneObject& object = eng::SceneObject::Create("Holder");
    auto& recorder = object.AddComponent<CallRecorder>(calls, "R");
    const eng::Ref<CallRecorder> ref(recorder);
    // Acts at once, without a frame, yet still disables the component before destroying it. As no
    // frame ever ran, OnStart is absent from the list.
    eng::Object::DestroyImmediate(recorder);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(object.GetComponent<CallRecorder>());
    EXPECT_THAT(calls, ElementsAre("R.OnCreate", "R.OnEnable", "R.OnDisable", "R.OnDestroy"));
}

TEST_F(LifecycleTest, ExceptionInAnUpdateIsLoggedAndTheGameGoesOn) {
    eng::SceneObject& object = eng::SceneObject::Create("Faulty");
    auto& throwing = object.AddComponent<Throwing>();
    Frames(3);
    // An exception neither disables the component nor ends the loop, so all three frames reach it
    // and each one logs its own error.
    EXPECT_EQ(throwing.updates, 3);
    EXPECT_EQ(ErrorsContaining("NullReferenceError"), 3);
    EXPECT_EQ(ErrorsContaining("(in Faulty/Throwing.OnUpdate)"), 3);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    eng::SceneObject::Create("Fixed").AddComponent<CallRecorder>(calls, "F");
    auto fixedCount = [&] { return std::count(calls.begin(), calls.end(), "F.OnFixedUpdate"); };
    Frames(60);  // one second at 60 frames per second: 50 steps of 0.02 s
    EXPECT_EQ(fixedCount(), 50);
    eng::Time::SetTimeScale(0);
    // At scale 0 no scaled time builds up, so the count stays at 50 although the unscaled clock
    // runs on.
    Frames(60);
    EXPECT_EQ(fixedCount(), 50);
    EXPECT_FLOAT_EQ(eng::Time::DeltaTime(), 0.0f);
    EXPECT_GT(eng::Time::UnscaledDeltaTime(), 0.0f);
    eng::Time::SetTimeScale(2);
    // 60 frames at scale 2 are two scaled seconds, or 100 more steps: 50 + 100 = 150.
    Frames(60);
    EXPECT_EQ(fixedCount(), 150);
}

TEST_F(LifecycleTest, ApplicationEventsReachRunningComponents) {
    eng::SceneObject::Create("A").AddComponent<CallRecorder>(calls, "A");
    eng::SceneObject& sleeping = eng::SceneObject::Create("B");
    sleeping.AddComponent<CallRecorder>(calls, "B");
    // An inactive object must hear none of the three events; its OnDisable is cleared from the
    // list just below.
    sleeping.SetActive(false);
    calls.clear();
    eng::Engine::SendApplicationPause(true);
    eng::Engine::SendApplicationFocus(false);
    eng::Engine::SendApplicationQuit();
    EXPECT_THAT(calls, ElementsAre("A.OnApplicationPause(true)", "A.OnApplicationFocus(false)",
                                   "A.OnApplicationQuit"));
}

TEST_F(LifecycleTest, PrefabCopiesAreNamedAndWiredBeforeCreation) {
    // Inside the builder creation is put off, even for Part, which is made with the same Create
    // call that acts at once elsewhere. The whole copy is wired before any OnCreate runs.
    const eng::Prefab brick("Brick", [&](eng::SceneObject& root) {
        root.AddComponent<CallRecorder>(calls, "Root");
        eng::SceneObject& part = eng::SceneObject::Create("Part");
        part.GetNode().SetParent(&root.GetNode(), false);
        part.AddComponent<CallRecorder>(calls, "Part");
        EXPECT_TRUE(calls.empty());
    });
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    eng::SceneObject& copy = brick.Instantiate(glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.Name(), "Brick(Clone)");
    EXPECT_EQ(copy.GetNode().Position(), glm::vec3(1, 2, 3));
    EXPECT_THAT(calls, ElementsAre("Root.OnCreate", "Root.OnEnable", "Part.OnCreate", "Part.OnEnable"));
}

}  // namespace

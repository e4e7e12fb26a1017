#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/HeadlessTest.h"

// Changes made to the scene from inside the engine's own walks: objects and components destroyed
// at once or added from a callback, and systems joining while the systems are being called.
namespace {

using test::CallRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A recorder that also runs a test's action, once, from one chosen callback.
class Hook : public CallRecorder {
public:
    using CallRecorder::CallRecorder;
    // Assign an action only after setup is done: AddComponent already calls OnEnable, so an action
    // armed earlier would be spent there.
    std::function<void()> atEnable;
    std::function<void()> atUpdate;
    std::function<void()> atDisable;
    std::function<void()> atDestroy;

protected:
    void OnEnable() override {
        // Recording comes first, so the list shows this callback ahead of whatever the action
        // causes, and no member is used after the action may have destroyed the component.
        CallRecorder::OnEnable();
        RunOnce(atEnable);
    }
    void OnUpdate() override {
        CallRecorder::OnUpdate();
        RunOnce(atUpdate);
    }
    void OnDisable() override {
        CallRecorder::OnDisable();
        RunOnce(atDisable);
    }
    void OnDestroy() override {
        CallRecorder::OnDestroy();
        RunOnce(atDestroy);
    }

private:
    // The action may destroy this very component, so it is taken out first.
    static void RunOnce(std::function<void()>& action) {
        // The function runs from a local, so destroying the component cannot free it in mid-call.
        // The member is already null by then, so a callback entered again through the action does
        // nothing more.
        if (std::function<void()> taken = std::exchange(action, nullptr))
            taken();
    }
};

class MidWalkTest : public test::HeadlessTest {
protected:
    // Components hold on to this list and still write to it while the scene is torn down, so it
    // must live in the fixture and not in a test body.
    std::vector<std::string> calls;  // outlives the scene, which the fixture tears down

    std::vector<std::string> WithoutFrames() const {
        std::vector<std::string> kept = calls;
        // The suffix "Update" also matches OnFixedUpdate and OnLateUpdate, so one test removes all
        // three kinds.
        std::erase_if(kept, [](const std::string& call) {
            return call.ends_with("Update") || call.ends_with("OnStart");
        });
        return kept;
    }
};

TEST_F(MidWalkTest, ActivationWalkSurvivesAnEnablingThatDestroysALaterSibling) {
    eng::SceneObject& parent = eng::SceneObject::Create("Parent");
    Hook& first = eng::SceneManager::ActiveScene()
                      .CreateObject("First", &parent.GetNode())
                      .AddComponent<Hook>(calls, "First");
    eng::SceneObject& second = eng::SceneManager::ActiveScene().CreateObject("Second", &parent.GetNode());
    second.AddComponent<CallRecorder>(calls, "Second");
    parent.SetActive(false);
    calls.clear();
    first.atEnable = [&second] { eng::Object::DestroyImmediate(second); };
    parent.SetActive(true);
    EXPECT_THAT(calls, ElementsAre("First.OnEnable", "Second.OnDestroy"));
    EXPECT_EQ(parent.GetNode().ChildCount(), 1);
}

TEST_F(MidWalkTest, UnloadSurvivesADestructionThatDestroysAnotherRootAtOnce) {
    eng::Ref<eng::SceneObject> later;
    LoadScenes({[&](eng::Scene& scene) {
                    Hook& first = scene.CreateObject("First").AddComponent<Hook>(calls, "First");
                    later = scene.CreateObject("Later");
                    later->AddComponent<CallRecorder>(calls, "Later");
                    first.atDestroy = [&later] { eng::Object::DestroyImmediate(*later); };
                },
                [](eng::Scene&) {}});
    calls.clear();
    eng::SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_THAT(WithoutFrames(),
                ElementsAre("First.OnDisable", "Later.OnDisable", "First.OnDestroy", "Later.OnDestroy"));
    EXPECT_FALSE(later);
    EXPECT_THAT(CapturedLines(), IsEmpty());
}

TEST_F(MidWalkTest, ComponentsAddedOrDestroyedDuringAnUpdate) {
    eng::SceneObject& object = eng::SceneObject::Create("Object");
    Hook& hook = object.AddComponent<Hook>(calls, "Hook");
    object.AddComponent<CallRecorder>(calls, "Doomed");
    eng::SceneObject& other = eng::SceneObject::Create("Other");
    CallRecorder& deferred = other.AddComponent<CallRecorder>(calls, "Deferred");
    Frames(1);
    calls.clear();
    hook.atUpdate = [&] {
        eng::Object::DestroyImmediate(*object.GetComponents<CallRecorder>().at(1));  // the one after the hook
        eng::Object::Destroy(deferred);                     // still updates this frame
        object.AddComponent<CallRecorder>(calls, "Added");  // first update next frame
    };
    Frames(2);
    std::erase_if(calls, [](const std::string& call) { return call.ends_with("FixedUpdate"); });
    EXPECT_THAT(calls, ElementsAre("Hook.OnUpdate", "Doomed.OnDisable", "Doomed.OnDestroy", "Added.OnCreate",
                                   "Added.OnEnable", "Deferred.OnUpdate", "Hook.OnLateUpdate",
                                   "Deferred.OnLateUpdate", "Deferred.OnDisable", "Deferred.OnDestroy",
                                   "Added.OnStart", "Hook.OnUpdate", "Added.OnUpdate", "Hook.OnLateUpdate",
                                   "Added.OnLateUpdate"));
}

// A walk passes over inactive components many at a time: those switched on or off from an
// update further down the same walk, past a long run of components that never ran, still take
// or miss that update, before the holes left by destroyed ones close and after.
TEST_F(MidWalkTest, ComponentsSwitchedFromAnUpdateFarDownTheWalk) {
    std::vector<eng::Ref<eng::SceneObject>> pooled;
    Hook& hook = eng::SceneObject::Create("Hook").AddComponent<Hook>(calls, "Hook");
    for (int i = 0; i < 150; ++i) {
        pooled.emplace_back(eng::SceneObject::Create("Pooled"));
        pooled.back()->AddComponent<CallRecorder>(calls, "Pooled");
        pooled.back()->SetActive(false);
    }
    eng::SceneObject& late = eng::SceneObject::Create("Late");
    late.AddComponent<CallRecorder>(calls, "Late");
    eng::SceneObject& doomed = eng::SceneObject::Create("Doomed");
    doomed.AddComponent<CallRecorder>(calls, "Doomed");
    Frames(1);
    late.SetActive(false);
    const auto updates = [this] {
        std::vector<std::string> kept = calls;
        std::erase_if(kept, [](const std::string& call) { return !call.ends_with(".OnUpdate"); });
        calls.clear();
        return kept;
    };
    calls.clear();
    hook.atUpdate = [&] {
        late.SetActive(true);
        doomed.SetActive(false);
        // Holes before both, closed at the end of the frame.
        for (int i = 0; i < 100; ++i)
            eng::Object::Destroy(*pooled[static_cast<size_t>(i)]);
    };
    Frames(1);
    EXPECT_THAT(updates(), ElementsAre("Hook.OnUpdate", "Late.OnUpdate"));
    Frames(1);
    EXPECT_THAT(updates(), ElementsAre("Hook.OnUpdate", "Late.OnUpdate"));
    hook.atUpdate = [&] {
        late.SetActive(false);
        doomed.SetActive(true);
    };
    Frames(1);
    EXPECT_THAT(updates(), ElementsAre("Hook.OnUpdate", "Doomed.OnUpdate"));
}

// Counts its hooks; the first frame begin of a Host brings a Joiner in.
class Joiner : public eng::EngineSystem {
public:
    int frameBegins = 0;
    int frameEnds = 0;
    void OnFrameBegin() override { ++frameBegins; }
    void OnFrameEnd() override { ++frameEnds; }
};
class Host : public eng::EngineSystem {
public:
    // Asking for a system that does not exist yet creates it, here while the engine is walking its
    // systems for this very hook.
    void OnFrameBegin() override { eng::Engine::System<Joiner>(); }
};

TEST_F(MidWalkTest, SystemAddedDuringAHookJoinsAfterThatHook) {
    eng::Engine::System<Host>();
    Frames(1);
    Joiner* joiner = eng::Engine::FindSystem<Joiner>();
    ASSERT_NE(joiner, nullptr);
    // Joiner arrives during the frame begin walk, so it misses that hook but gets the end of the
    // same frame. From the next frame on it receives both.
    EXPECT_EQ(joiner->frameBegins, 0);
    EXPECT_EQ(joiner->frameEnds, 1);
    Frames(1);
    EXPECT_EQ(joiner->frameBegins, 1);
}

TEST_F(MidWalkTest, ComponentDestroyedAtOnceFromItsOwnCallbacksGoesOnce) {
    // From its own disabling, from its own destruction, and its object from its destruction.
    const std::vector<std::function<void(Hook&)>> arrange{
        [](Hook& hook) { hook.atDisable = [&hook] { eng::Object::DestroyImmediate(hook); }; },
        [](Hook& hook) { hook.atDestroy = [&hook] { eng::Object::DestroyImmediate(hook); }; },
        [](Hook& hook) {
            hook.atDestroy = [&hook] { eng::Object::DestroyImmediate(hook.GetSceneObject()); };
        },
        [](Hook& hook) {
            hook.atDisable = [&hook] { eng::Object::DestroyImmediate(hook.GetSceneObject()); };
        },
    };
    for (size_t i = 0; i < arrange.size(); ++i) {
        eng::SceneObject& object = eng::SceneObject::Create("Object");
        Hook& hook = object.AddComponent<Hook>(calls, "Hook");
        const eng::Ref<Hook> ref(hook);
        arrange[i](hook);
        calls.clear();
        EXPECT_NO_THROW(eng::Object::DestroyImmediate(hook)) << i;
        EXPECT_THAT(calls, ElementsAre("Hook.OnDisable", "Hook.OnDestroy")) << i;
        EXPECT_FALSE(ref) << i;
        EXPECT_NO_THROW(Frames(1)) << i;
    }
    EXPECT_THAT(CapturedLines(), IsEmpty());
}

TEST_F(MidWalkTest, ObjectDestroyedAtOnceFromCallbacksOfItsDeferredDestructionGoesOnce) {
    eng::SceneObject& parent = eng::SceneObject::Create("Parent");
    eng::SceneObject& child = eng::SceneManager::ActiveScene().CreateObject("Child", &parent.GetNode());
    Hook& own = parent.AddComponent<Hook>(calls, "Own");
    Hook& sibling = parent.AddComponent<Hook>(calls, "Sibling");
    Hook& below = child.AddComponent<Hook>(calls, "Below");
    const eng::Ref<eng::SceneObject> parentRef(parent);
    own.atDisable = [&parent] { eng::Object::DestroyImmediate(parent); };
    sibling.atDestroy = [&own] { eng::Object::DestroyImmediate(own); };
    below.atDisable = [&child] { eng::Object::DestroyImmediate(child); };
    calls.clear();
    eng::Object::Destroy(parent);
    EXPECT_NO_THROW(Frames(1));
    EXPECT_THAT(WithoutFrames(), ElementsAre("Own.OnDisable", "Sibling.OnDisable", "Below.OnDisable",
                                             "Own.OnDestroy", "Sibling.OnDestroy", "Below.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(eng::SceneManager::ActiveScene().ObjectCount(), 0u);
    EXPECT_THAT(CapturedLines(), IsEmpty());
}

TEST_F(MidWalkTest, EveryColliderLeavesThePhysicsWorldWhenASiblingDestroysAnotherAtOnce) {
    eng::SceneObject& object = eng::SceneObject::Create("Object");
    CallRecorder& victim = object.AddComponent<CallRecorder>(calls, "Victim");
    object.AddComponent<Hook>(calls, "Killer").atDisable = [&victim] {
        eng::Object::DestroyImmediate(victim);
    };
    object.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.isTrigger = true});
    Frames(1);
    std::vector<eng::Ref<eng::Collider>> found(4);
    ASSERT_EQ(eng::Physics::OverlapSphere({0, 0, 0}, 1.0f, found), 1);
    eng::Object::DestroyImmediate(object);
    Frames(2);
    EXPECT_EQ(eng::Physics::OverlapSphere({0, 0, 0}, 1.0f, found), 0);
}

TEST_F(MidWalkTest, ObjectParentedUnderASurvivorSurvivesLoadsWithIt) {
    eng::Ref<eng::SceneObject> survivor;
    eng::Ref<eng::SceneObject> adopted;
    LoadScenes({[&](eng::Scene& scene) { survivor = scene.CreateObject("Survivor"); },
                [](eng::Scene& scene) { scene.CreateObject("Next"); }});
    eng::SceneManager::DontDestroyOnLoad(*survivor);
    // Adopted is never marked as a survivor itself; it is kept only because its parent is. Later
    // then joins one level deeper through SetParent, which covers the other way in.
    adopted = eng::SceneManager::ActiveScene().CreateObject("Adopted", &survivor->GetNode());
    adopted->AddComponent<CallRecorder>(calls, "Adopted");
    eng::SceneObject& later = eng::SceneObject::Create("Later");
    later.GetNode().SetParent(&adopted->GetNode());
    eng::SceneManager::LoadScene(1);
    Frames(1);
    // The second load starts from a scene in which the survivors were not created, so they must
    // outlast a scene they only visited.
    eng::SceneManager::LoadScene(1);
    Frames(1);
    ASSERT_TRUE(survivor);
    ASSERT_TRUE(adopted);
    EXPECT_EQ(adopted->GetNode().Parent(), &survivor->GetNode());
    EXPECT_EQ(adopted->GetNode().ChildCount(), 1);
    EXPECT_EQ(&adopted->GetScene(), &survivor->GetScene());
    EXPECT_THAT(calls, ::testing::Not(::testing::Contains("Adopted.OnDisable")));
    // Only Next is counted, because the survivors belong to a different scene from the active one.
    EXPECT_EQ(eng::SceneManager::ActiveScene().ObjectCount(), 1u);
}

}  // namespace

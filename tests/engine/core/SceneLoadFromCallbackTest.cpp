#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessTest.h"

// An immediate scene load asked for from inside a frame: it would free the scene (its physics
// world, its objects) under the walk that made the call, so it waits for the frame's end.
namespace {

using ::testing::ElementsAre;

// Where the load is asked for.
enum class From {
    TriggerEnter,
    CollisionEnter,
    PointerDown,
    Start,
    FixedUpdate,
    Update,
    LateUpdate,
    Routine,
    TweenStep,
    TweenCompletion,
    DelayedCall,
    Destroy,
    FrameOfItsOwn,  // an update that runs a frame before it returns
};

// Asks for an immediate load of scene 1 from one callback, once, and notes which scene was
// active right after the call.
class Loader : public eng::Component {
public:
    Loader(From from, std::vector<int>& activeAfter) : _from(from), _activeAfter(&activeAfter) {}

protected:
    void OnStart() override {
        switch (_from) {
            case From::Routine:
                StartRoutine(LoadNextFrame());
                break;
            case From::TweenStep:
                eng::Tweens::Float(0, 1, 0.1f, [this](float) { Load(From::TweenStep); }).SetLink(*this);
                break;
            case From::TweenCompletion:
                eng::Tweens::Float(0, 1, 0.05f, [](float) {}).OnComplete([this] {
                    Load(From::TweenCompletion);
                });
                break;
            case From::DelayedCall:
                eng::Tweens::DelayedCall(0.05f, [this] { Load(From::DelayedCall); }).SetLink(*this);
                break;
            case From::Destroy:
                eng::Object::Destroy(GetSceneObject());
                break;
            default:
                Load(From::Start);
        }
    }
    void OnFixedUpdate() override { Load(From::FixedUpdate); }
    void OnUpdate() override {
        Load(From::Update);
        Load(From::FrameOfItsOwn);
    }
    void OnLateUpdate() override { Load(From::LateUpdate); }
    void OnTriggerEnter(eng::Collider&) override { Load(From::TriggerEnter); }
    void OnCollisionEnter(const eng::Collision&) override { Load(From::CollisionEnter); }
    void OnPointerDown() override { Load(From::PointerDown); }
    void OnDestroy() override { Load(From::Destroy); }

private:
    eng::Routine LoadNextFrame() {
        co_await eng::NextFrame{};
        Load(From::Routine);
    }
    void Load(From from) {
        if (from != _from || _done)
            return;
        _done = true;
        eng::SceneManager::LoadSceneImmediate(1);
        if (from == From::FrameOfItsOwn)
            eng::Engine::Step(1.0 / 60.0);
        _activeAfter->push_back(eng::SceneManager::ActiveSceneBuildIndex());
    }

    From _from;
    std::vector<int>* _activeAfter;
    bool _done = false;
};

struct LoadCase {
    const char* name;
    From from;
};

class SceneLoadFromCallbackTest : public test::HeadlessTest, public ::testing::WithParamInterface<LoadCase> {
protected:
    std::vector<int> activeAfter;  // outlives the scene, which the fixture tears down

    // Scene 0 holds the loader, with what makes its callback come: two overlapping triggers, a
    // body falling onto a box, or a box in front of the main camera, pressed at the screen's middle.
    void BuildLoaderScene(From from) {
        LoadScenes({[&](eng::Scene& scene) {
                        eng::SceneObject& loader = scene.CreateObject("Loader");
                        loader.AddComponent<Loader>(from, activeAfter);
                        if (from == From::TriggerEnter) {
                            loader.AddComponent<eng::BoxCollider>(
                                eng::BoxColliderSettings{.isTrigger = true});
                            eng::SceneObject& other = scene.CreateObject("Other");
                            other.GetNode().SetPosition({0.5f, 0, 0});
                            other.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.isTrigger = true});
                            other.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.isKinematic = true});
                        } else if (from == From::CollisionEnter) {
                            loader.AddComponent<eng::BoxCollider>();
                            eng::SceneObject& falling = scene.CreateObject("Falling");
                            falling.GetNode().SetPosition({0, 1.2f, 0});
                            falling.AddComponent<eng::BoxCollider>();
                            falling.AddComponent<eng::Rigidbody>();
                        } else if (from == From::PointerDown) {
                            loader.AddComponent<eng::BoxCollider>();
                            eng::SceneObject& camera = scene.CreateObject("Camera");
                            camera.SetTag(eng::Camera::MAIN_CAMERA_TAG);
                            camera.GetNode().SetPosition({0, 0, -10});
                            camera.AddComponent<eng::Camera>();
                        }
                    },
                    [](eng::Scene& scene) { scene.CreateObject("Next"); }});
        if (from == From::PointerDown) {
            auto script = std::make_unique<eng::ScriptedInput>();
            script->MousePress(eng::ScriptedInput::At::Frame(1),
                               {eng::Screen::Width() / 2.0f, eng::Screen::Height() / 2.0f});
            eng::InputState::SetSource(std::move(script));
        }
    }
};

TEST_P(SceneLoadFromCallbackTest, ImmediateLoadInsideAFrameHappensAtTheFramesEnd) {
    BuildLoaderScene(GetParam().from);
    for (int frame = 0; frame < 60 && activeAfter.empty(); ++frame)
        Frames(1);
    // The callback still ran in scene 0; the frame it ran in ended in scene 1.
    EXPECT_THAT(activeAfter, ElementsAre(0));
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 1);
    EXPECT_NE(eng::SceneManager::ActiveScene().FindObjectByName("Next"), nullptr);
    EXPECT_EQ(eng::SceneManager::ActiveScene().FindObjectByName("Loader"), nullptr);
    EXPECT_EQ(ErrorsContaining(""), 0);
    EXPECT_EQ(WarningsContaining("LoadSceneImmediate(1)"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, SceneLoadFromCallbackTest,
    ::testing::Values(LoadCase{"TriggerEnter", From::TriggerEnter},
                      LoadCase{"CollisionEnter", From::CollisionEnter},
                      LoadCase{"PointerDown", From::PointerDown}, LoadCase{"Start", From::Start},
                      LoadCase{"FixedUpdate", From::FixedUpdate}, LoadCase{"Update", From::Update},
                      LoadCase{"LateUpdate", From::LateUpdate}, LoadCase{"Routine", From::Routine},
                      LoadCase{"TweenStep", From::TweenStep},
                      LoadCase{"TweenCompletion", From::TweenCompletion},
                      LoadCase{"DelayedCall", From::DelayedCall}, LoadCase{"Destroy", From::Destroy},
                      LoadCase{"FrameOfItsOwn", From::FrameOfItsOwn}),
    [](const ::testing::TestParamInfo<LoadCase>& test) { return std::string(test.param.name); });

}  // namespace

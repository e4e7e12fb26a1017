#include "game/bricks/PlayerBrickCountUi.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bricks/BrickManager.h"
#include "game/flow/GameManager.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/OwnedEventTestPeer.h"
#include "tests/support/VectorExpect.h"

namespace {

using test::ExpectNear;

// A character's stack with its floating count: the label's node turns to the camera, and the
// world-space canvas sits on a child turned half a turn so that its face is what the camera sees.
class PlayerBrickCountUiTest : public test::HeadlessTest {
protected:
    void Build(bool withCamera) {
        LoadScene([&](eng::Scene& scene) {
            eng::SceneObject& cameraObject = scene.CreateObject("Main Camera");
            cameraObject.GetNode().SetPosition({0, 10, -10});
            _camera = eng::Ref<eng::SceneObject>(cameraObject);
            auto& timer = scene.CreateObject("Timer").AddComponent<game::GameManager::Timer>();
            timer.SetTimerVariables({.timerValue = 60, .restartManually = true});
            auto& gameManager = scene.CreateObject("GameManager").AddComponent<game::GameManager>();
            gameManager.SetGameTimer(timer);
            if (withCamera)
                gameManager.SetCam(cameraObject.AddComponent<eng::Camera>());

            eng::SceneObject& character = scene.CreateObject("Red");
            character.GetNode().SetPosition({3, 0, 0});
            _stack = eng::Ref<game::BrickManager>(character.AddComponent<game::BrickManager>());
            eng::SceneObject& label = scene.CreateObject("Count", &character.GetNode());
            label.GetNode().SetLocalPosition({0, 2, 0});
            eng::SceneObject& canvasObject = scene.CreateObject("Canvas", &label.GetNode());
            canvasObject.GetNode().SetLocalEulerAngles({0, 180, 0});
            canvasObject.GetNode().SetLocalScale(glm::vec3(0.01f));
            canvasObject.AddComponent<eng::RectTransform>().SetSizeDelta({200, 100});
            canvasObject.AddComponent<eng::Canvas>().SetRenderMode(eng::Canvas::RenderMode::WorldSpace);
            eng::SceneObject& textObject = scene.CreateObject("Text", &canvasObject.GetNode());
            _text = eng::Ref<eng::RectTransform>(textObject.AddComponent<eng::RectTransform>());
            eng::Text& text = textObject.AddComponent<eng::Text>();
            auto& ui = label.AddComponent<game::PlayerBrickCountUi>();
            ui.SetBrickManager(_stack);
            ui.SetBrickCountText(text);
            _label = eng::Ref<eng::SceneObject>(label);
        });
    }

    std::string Shown() const { return _text->GetComponent<eng::Text>()->GetText(); }

    // The label's face looks at the camera and its text runs along the camera's right.
    void ExpectFacingTheCamera() const {
        const glm::vec3 toCamera =
            glm::normalize(_camera->GetNode().Position() - _label->GetNode().Position());
        ExpectNear(_label->GetNode().Forward(), toCamera);
        const auto corners = _text->WorldCorners();
        const glm::vec3 reading = glm::normalize(corners[3] - corners[0]);
        _camera->GetNode().LookAt(_label->GetNode().Position());
        ExpectNear(reading, _camera->GetNode().Right());
    }

    eng::Ref<eng::SceneObject> _camera;
    eng::Ref<game::BrickManager> _stack;
    eng::Ref<eng::SceneObject> _label;
    eng::Ref<eng::RectTransform> _text;
};

TEST_F(PlayerBrickCountUiTest, TheLabelShowsTheColumnCountUnclamped) {
    Build(true);
    for (const auto& [count, shown] :
         std::vector<std::tuple<int, std::string>>{{1, "1"}, {150, "150"}, {0, "0"}, {-1, "-1"}}) {
        eng::OwnedEventTestPeer::Invoke(_stack->onBrickCountChanged, count);
        EXPECT_EQ(Shown(), shown);
    }
}

TEST_F(PlayerBrickCountUiTest, EveryFrameTheLabelTurnsItsFaceToTheCamera) {
    Build(true);
    Frames(1);
    ExpectFacingTheCamera();
    _camera->GetNode().SetPosition({-8, 4, 6});
    _stack->GetNode().SetPosition({1, 0, 2});
    Frames(1);
    ExpectFacingTheCamera();
}

TEST_F(PlayerBrickCountUiTest, WithoutACameraTheFirstFrameFailsOnceAndTheLabelStaysAsItIs) {
    Build(false);
    Frames(3);
    EXPECT_EQ(ErrorsContaining("NullReferenceError"), 1);
    ExpectNear(_label->GetNode().Forward(), {0, 0, 1});
    eng::OwnedEventTestPeer::Invoke(_stack->onBrickCountChanged, 4);
    EXPECT_EQ(Shown(), "4");
}

}  // namespace

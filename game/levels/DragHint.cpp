#include "game/levels/DragHint.h"

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UiBuilder.h"

namespace game {

namespace {

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 SHADE{0.02f, 0.025f, 0.05f, 0.35f};
constexpr glm::vec4 RING{1.0f, 1.0f, 1.0f, 0.7f};
constexpr float HAND_HEIGHT_FROM_BOTTOM = 360.0f;
constexpr float PRESS_SECONDS = 0.2f;

// A white piece of the hand over a soft shadow a little below and right of it.
void HandPiece(eng::Scene& scene, eng::Node& hand, const char* name, glm::vec2 size, glm::vec2 at,
               const char* sprite) {
    UiBuilder::Panel(scene, hand, std::string(name) + "Shade",
                     {.size = size + 8.0f, .position = at + glm::vec2(6, -6)}, SHADE, sprite, false);
    UiBuilder::Panel(scene, hand, name, {.size = size, .position = at}, WHITE, sprite, false);
}

}  // namespace

DragHint& DragHint::AddTo(eng::Scene& scene, eng::Node& playScreenSafeArea,
                          eng::Ref<eng::FloatingJoystick> joystick, eng::Ref<GameManager> gameManager,
                          eng::Ref<LevelManager> levelManager) {
    // The hand's origin is its fingertip, where the press ring shows.
    eng::SceneObject& hand = UiBuilder::Element(scene, playScreenSafeArea, "DragHint",
                                                {.anchorMin = {0.5f, 0.0f},
                                                 .anchorMax = {0.5f, 0.0f},
                                                 .size = {10, 10},
                                                 .position = {0, HAND_HEIGHT_FROM_BOTTOM}});
    eng::Image& ring =
        UiBuilder::Panel(scene, hand.GetNode(), "PressRing", {.size = {120, 120}}, RING, "Ring", false);
    HandPiece(scene, hand.GetNode(), "Finger", {44, 130}, {0, -55}, "RoundedPanel");
    HandPiece(scene, hand.GetNode(), "Palm", {130, 140}, {22, -170}, "RoundedPanel");
    HandPiece(scene, hand.GetNode(), "Thumb", {40, 90}, {-56, -150}, "RoundedPanel");
    hand.SetActive(false);

    DragHint& hint = scene.CreateObject("DragHintDriver").AddComponent<DragHint>();
    hint._joystick = std::move(joystick);
    hint._gameManager = std::move(gameManager);
    hint._levelManager = std::move(levelManager);
    hint._hand = hand;
    hint._handRect = hand.GetComponent<eng::RectTransform>();
    hint._pressRing = ring.GetRectTransform();
    return hint;
}

void DragHint::OnUpdate() {
    if (_done || !_gameManager || !_gameManager->isGameStarted)
        return;
    const bool dragged = _joystick && glm::length(_joystick->Direction()) >= FIRST_DRAG;
    if (dragged || !_levelManager || _levelManager->FakeLevelNum() != 1) {
        _done = true;
        _showing = false;
        if (_hand)
            _hand->SetActive(false);
        return;
    }
    if (_showing || !_hand)
        return;
    _showing = true;
    _hand->SetActive(true);
    PlayOnce();
}

void DragHint::PlayOnce() {
    if (!_showing || !_handRect || !_pressRing)
        return;
    eng::RectTransform& hand = *_handRect;
    eng::Node& ring = _pressRing->GetNode();
    const float y = hand.AnchoredPosition().y;
    hand.SetAnchoredPosition({0.0f, y});
    ring.SetLocalScale(glm::vec3(0.0f));
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::Float(0.0f, 1.0f, PRESS_SECONDS,
                                   [&ring](float s) { ring.SetLocalScale(glm::vec3(s)); })
                    .SetLink(ring.Owner()))
        .Append(
            eng::UiTweens::AnchorMove(hand, {SWEEP_HALF, y}, DRAG_SECONDS).SetEase(eng::EaseType::InOutSine))
        .Append(eng::UiTweens::AnchorMove(hand, {-SWEEP_HALF, y}, DRAG_SECONDS * 2.0f)
                    .SetEase(eng::EaseType::InOutSine))
        .Append(eng::UiTweens::AnchorMove(hand, {0.0f, y}, DRAG_SECONDS).SetEase(eng::EaseType::InOutSine))
        .Append(eng::Tweens::Float(1.0f, 0.0f, PRESS_SECONDS,
                                   [&ring](float s) { ring.SetLocalScale(glm::vec3(s)); })
                    .SetLink(ring.Owner()))
        .AppendInterval(0.3f)
        .AppendCallback([self = eng::Ref<DragHint>(*this)] {
            if (self)
                self->PlayOnce();
        })
        .SetLink(*_hand);
}

}  // namespace game

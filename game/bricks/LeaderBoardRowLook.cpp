#include "game/bricks/LeaderBoardRowLook.h"

#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/BrickManager.h"

namespace game {
namespace {

constexpr glm::vec4 PLAYER_LABEL{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 PLAYER_LABEL_RIM{0.02f, 0.025f, 0.05f, 0.8f};
constexpr float PLAYER_LABEL_RIM_WIDTH = 3.0f;  // canvas units
constexpr float PLAYER_BACK_OPACITY = 0.92f;

glm::vec4 Faded(glm::vec4 color) {
    return {glm::vec3(color), color.w * LeaderBoardRowLook::KNOCKED_OUT_OPACITY};
}

}  // namespace

void LeaderBoardRowLook::SetParts(eng::Ref<eng::Image> back, eng::Ref<eng::Image> icon,
                                  eng::Ref<eng::Text> label) {
    _back = std::move(back);
    _icon = std::move(icon);
    _label = std::move(label);
}

void LeaderBoardRowLook::OnCreate() {
    if (!_isPlayer)
        return;
    const glm::vec4 color = _brickManager->PlayerDataSo()->playerColor;
    _back->SetColor({glm::vec3(color), PLAYER_BACK_OPACITY});
    _icon->SetColor(PLAYER_LABEL);
    _label->SetColor(PLAYER_LABEL);
    _label->SetOutline(PLAYER_LABEL_RIM, PLAYER_LABEL_RIM_WIDTH);
}

void LeaderBoardRowLook::SubscribeEvent() {
    _brickManager->onKilled.Add(this, &LeaderBoardRowLook::OnKilled);
}

void LeaderBoardRowLook::UnsubscribeEvent() {
    // A stack destroyed before its row took its events with it.
    if (_brickManager)
        _brickManager->onKilled.Remove(this, &LeaderBoardRowLook::OnKilled);
}

void LeaderBoardRowLook::OnKilled() {
    if (_dimmed)
        return;
    _dimmed = true;
    _back->SetColor(Faded(_back->Color()));
    _icon->SetColor(Faded(_icon->Color()));
    _label->SetColor(Faded(_label->Color()));
}

}  // namespace game

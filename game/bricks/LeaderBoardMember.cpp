#include "game/bricks/LeaderBoardMember.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/BrickManager.h"

namespace game {

void LeaderBoardMember::OnCreate() {
    const eng::Ref<PlayerDataSo> playerData = _brickManager->PlayerDataSo();
    _name = playerData->playerName;
    _iconOfPlayer->SetColor(playerData->playerColor);
    _brickCountText->SetColor(playerData->playerColor);
}

void LeaderBoardMember::SubscribeEvent() {
    BaseComponent::SubscribeEvent();
    _brickManager->onBrickCountChanged.Add(this, &LeaderBoardMember::OnBrickCountChanged);
    _brickManager->onKilled.Add(this, &LeaderBoardMember::OnKilled);
}

void LeaderBoardMember::UnsubscribeEvent() {
    BaseComponent::UnsubscribeEvent();
    // A stack destroyed before its row took its events with it.
    if (!_brickManager)
        return;
    _brickManager->onBrickCountChanged.Remove(this, &LeaderBoardMember::OnBrickCountChanged);
    _brickManager->onKilled.Remove(this, &LeaderBoardMember::OnKilled);
}

void LeaderBoardMember::OnBrickCountChanged(int count) {
    _brickCount = std::clamp(count, 0, MAX_SHOWN_COUNT);
    _brickCountText->SetText(std::to_string(_brickCount) + "  " + _name);
}

}  // namespace game

#include "game/economy/CoinUi.h"

#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/foundation/MoneyConverter.h"

namespace game {

void CoinUi::SubscribeEvent() {
    UiItem::SubscribeEvent();
    CoinManager::onCoinCountChanged.Add(this, &CoinUi::UpdateCoinCount);
}

void CoinUi::UnsubscribeEvent() {
    UiItem::UnsubscribeEvent();
    CoinManager::onCoinCountChanged.Remove(this, &CoinUi::UpdateCoinCount);
}

void CoinUi::UpdateCoinCount(float newCoinCount) {
    _coinCount->SetText(MoneyConverter::CurrencyConvert(newCoinCount));
}

}  // namespace game

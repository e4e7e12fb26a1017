/*
 * Holds the total in memory between the load on awake and the save on disable; changes in between
 * reach the store only then or through an explicit Save. SetTotalCoins raises nothing, so each
 * method that should tell listeners invokes the event itself, after the new total is set.
 */
#include "game/economy/CoinManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/FloatText.h"
#include "engine/storage/SaveStore.h"

namespace game {

void CoinManager::OnAwake() {
    Load();
    onCoinCountChanged.Invoke(TotalCoins());
}

void CoinManager::OnDisable() {
    Save();
}

void CoinManager::Load() {
    SetTotalCoins(eng::SaveStore::GetFloat(SAVE_KEY_TOTAL_COIN_COUNT, TotalCoins()));
    eng::Log::Info("TOTAL COIN COUNT LOADED: " + eng::FloatText::Shortest(TotalCoins()));
}

void CoinManager::Save() {
    eng::SaveStore::SetFloat(SAVE_KEY_TOTAL_COIN_COUNT, TotalCoins());
}

void CoinManager::AddCoin(float coinToAdd) {
    SetTotalCoins(TotalCoins() + coinToAdd);
    onCoinCountChanged.Invoke(TotalCoins());
}

void CoinManager::SpendCoin(float coinToSpend) {
    SetTotalCoins(TotalCoins() - coinToSpend);
    onCoinCountChanged.Invoke(TotalCoins());
}

}  // namespace game

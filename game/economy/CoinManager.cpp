#include "game/economy/CoinManager.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"

namespace game {

eng::Event<void(float)> CoinManager::onCoinCountChanged;

namespace {

// The shortest text that reads back as the same float ("0", "7.5", "12.9"), whatever the locale.
std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

void CoinManager::OnAwake() {
    Load();
    onCoinCountChanged.Invoke(TotalCoins());
}

void CoinManager::OnDisable() {
    Save();
}

void CoinManager::Load() {
    SetTotalCoins(eng::SaveStore::GetFloat(SAVE_KEY_TOTAL_COIN_COUNT, TotalCoins()));
    eng::Log::Info("TOTAL COIN COUNT LOADED: " + FloatText(TotalCoins()));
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

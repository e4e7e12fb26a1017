#pragma once

#include "engine/core/RunEvent.h"
#include "game/flow/ISaveAndLoad.h"
#include "game/foundation/SingletonMono.h"

namespace game {

// The player's coin wallet, kept in the save store under "totalCoinCount" as a float: costs
// taken from curves are charged unrounded, and nothing keeps the total whole or non-negative
// (spenders check first). Loaded at creation and announced once; saved when disabled.
class CoinManager : public SingletonMono<CoinManager>, public ISaveAndLoad {
public:
    static constexpr const char* SAVE_KEY_TOTAL_COIN_COUNT = "totalCoinCount";

    // The new total, after every change and once after loading.
    static inline eng::RunEvent<void(float)> onCoinCountChanged;

    // The stored total (the current one when nothing is stored yet), with a log line.
    void Load() override;
    void Save() override;

    void AddCoin(float coinToAdd);
    // Unchecked: spending more than the total leaves it negative.
    void SpendCoin(float coinToSpend);
    // Equal is enough.
    bool CheckIfYouHaveEnoughCoin(float coinCountToCheck) const { return coinCountToCheck <= _totalCoins; }

    // Read-only for level code and the autopilot; only the wallet changes it.
    float TotalCoins() const { return _totalCoins; }

protected:
    void OnAwake() override;
    void OnDisable() override;

private:
    void SetTotalCoins(float totalCoins) { _totalCoins = totalCoins; }

    float _totalCoins = 0.0f;
};

}  // namespace game

#include "game/play/EconomyRecorder.h"

#include "engine/storage/SaveStore.h"
#include "game/economy/AddButton.h"
#include "game/economy/CoinCollectAnim.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GridManager.h"
#include "game/economy/MergeButton.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/levels/MatchReward.h"
#include "game/play/Transcript.h"
#include "game/workshop/IncomeButton.h"
#include "game/workshop/MergeGridFiller.h"
#include "game/workshop/SpeedButton.h"

namespace game {

void EconomyRecorder::RecordLevel(Transcript& transcript, const LevelScene& level) {
    _transcript = &transcript;
    _reward = level.reward;
}

void EconomyRecorder::RecordWorkshop(Transcript& transcript, const WorkshopScene& workshop) {
    _transcript = &transcript;
    _workshop = workshop;
    // The kinds are string literals, so the bare pointers kept here and in the purchase handlers
    // stay valid.
    _upgrades = {Upgrade{workshop.addButton, "add", {}}, Upgrade{workshop.mergeButton, "merge", {}},
                 Upgrade{workshop.speedButton, "speed", {}}, Upgrade{workshop.incomeButton, "income", {}}};
}

void EconomyRecorder::OnEnable() {
    if (!_transcript)
        return;
    // The stored total is the one the previous scene's wallet left: a scene's first
    // announcement of it is no change.
    _lastTotal = eng::SaveStore::GetFloat(CoinManager::SAVE_KEY_TOTAL_COIN_COUNT, 0.0f);
    CoinManager::onCoinCountChanged.Add(this, &EconomyRecorder::OnCoinCountChanged);
    if (_reward && _reward->Coins())
        _reward->Coins()->onCoinLanded.Add(this, &EconomyRecorder::OnCoinLanded);
    if (!_workshop)
        return;
    GridManager::gridsFilled.Add(this, &EconomyRecorder::OnGridsFilled);
    if (_workshop->gridFiller)
        _workshop->gridFiller->onItemPlaced.Add(this, &EconomyRecorder::OnItemPlaced);
    for (Upgrade& upgrade : _upgrades) {
        if (!upgrade.button)
            continue;
        upgrade.token = upgrade.button->onPurchased.Add(
            [this, kind = upgrade.kind](const UpgradableData& record, float cost) {
                OnPurchased(kind, record, cost);
            });
    }
}

void EconomyRecorder::OnDisable() {
    if (!_transcript)
        return;
    CoinManager::onCoinCountChanged.Remove(this, &EconomyRecorder::OnCoinCountChanged);
    if (_reward && _reward->Coins())
        _reward->Coins()->onCoinLanded.Remove(this, &EconomyRecorder::OnCoinLanded);
    if (!_workshop)
        return;
    GridManager::gridsFilled.Remove(this, &EconomyRecorder::OnGridsFilled);
    if (_workshop->gridFiller)
        _workshop->gridFiller->onItemPlaced.Remove(this, &EconomyRecorder::OnItemPlaced);
    for (Upgrade& upgrade : _upgrades) {
        if (upgrade.button && upgrade.token)
            upgrade.button->onPurchased.Remove(*upgrade.token);
        // Cleared so that a second disable removes nothing twice and the next enable stores a
        // fresh token.
        upgrade.token.reset();
    }
}

void EconomyRecorder::OnStart() {
    const eng::Ref<UpgradeDataSo> data = UpgradeDataSo::UpgradesData();
    if (!_transcript || !_workshop || !data)
        return;
    const UpgradeData& records = data->upgradeData;
    _transcript->Write("upgrades", {{"add", records.addData.UpgradeLevel()},
                                    {"merge", records.mergeData.UpgradeLevel()},
                                    {"speed", records.speedData.UpgradeLevel()},
                                    {"income", records.incomeData.UpgradeLevel()}});
}

void EconomyRecorder::OnCoinCountChanged(float total) {
    _transcript->Write(
        "coins", {{"total", Transcript::Number(total)}, {"change", Transcript::Number(total - _lastTotal)}});
    _lastTotal = total;
}

void EconomyRecorder::OnCoinLanded(int flying) {
    _transcript->Write("coin_landed", {{"flying", flying}});
}

void EconomyRecorder::OnPurchased(const char* kind, const UpgradableData& record, float cost) {
    _transcript->Write("purchase", {{"kind", kind},
                                    {"level", record.UpgradeLevel()},
                                    {"cost", Transcript::Number(cost)},
                                    {"maxed", record.UpgradeMaxed()}});
}

void EconomyRecorder::OnItemPlaced(int cell) {
    _transcript->Write("grid",
                       {{"what", "placed"}, {"cell", cell}, {"items", _workshop->gridFiller->PlacedItems()}});
}

void EconomyRecorder::OnGridsFilled() {
    _transcript->Write(
        "grid",
        {{"what", "full"}, {"cells", _workshop->grid ? _workshop->grid->gridElementsToMove.size() : 0u}});
}

}  // namespace game

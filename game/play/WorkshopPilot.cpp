#include "game/play/WorkshopPilot.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/AddButton.h"
#include "game/economy/CoinManager.h"
#include "game/economy/MergeButton.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/workshop/IncomeButton.h"
#include "game/workshop/SpeedButton.h"

namespace game {

namespace {

bool Affordable(const UpgradableData& record, float coins) {
    const float cost = record.UpgradeCost();
    // A negative cost counts as not for sale, and an exact match is enough: 50 coins pay a cost of
    // 50.
    return !record.UpgradeMaxed() && cost >= 0.0f && cost <= coins;
}

}  // namespace

bool WorkshopPilot::CanBuySomething(float coins) {
    const eng::Ref<UpgradeDataSo> data = UpgradeDataSo::UpgradesData();
    if (!data)
        return false;
    const UpgradeData& records = data->upgradeData;
    return Affordable(records.addData, coins) || Affordable(records.mergeData, coins) ||
           Affordable(records.speedData, coins) || Affordable(records.incomeData, coins);
}

void WorkshopPilot::Drive(eng::ScriptedInput& script, const WorkshopScene& workshop,
                          std::function<void(float)> onBack) {
    _script = &script;
    _workshop = workshop;
    _onBack = std::move(onBack);
    if (const eng::Ref<UpgradeDataSo> data = UpgradeDataSo::UpgradesData()) {
        UpgradeData& records = data->upgradeData;
        _choices = {Choice{workshop.addButton, &records.addData},
                    Choice{workshop.mergeButton, &records.mergeData},
                    Choice{workshop.speedButton, &records.speedData},
                    Choice{workshop.incomeButton, &records.incomeData}};
    }
}

void WorkshopPilot::OnStart() {
    _lastTapSeconds = eng::Time::UnscaledSecondsPrecise();
}

void WorkshopPilot::OnUpdate() {
    if (!_script || _done)
        return;
    const double now = eng::Time::UnscaledSecondsPrecise();
    if (now - _lastTapSeconds < (_tapped ? TAP_SECONDS : LOOK_SECONDS))
        return;
    // Judged after the pause, not right after the tap, so the click has had time to act. A level
    // still at 4 adds one to the count; a rise to 5 resets it.
    if (_tapped)
        _fruitlessTaps = _tapped->record->UpgradeLevel() == _levelBeforeTap ? _fruitlessTaps + 1 : 0;
    const Choice* next = _fruitlessTaps < MOST_FRUITLESS_TAPS ? Cheapest() : nullptr;
    if (!next) {
        _done = true;
        TapAt(*_workshop.backButton);
        if (_onBack)
            _onBack(CoinManager::Instance().TotalCoins());
        return;
    }
    TapAt(*next->button->button);
    _tapped = next;
    _levelBeforeTap = next->record->UpgradeLevel();
    _lastTapSeconds = now;
}

const WorkshopPilot::Choice* WorkshopPilot::Cheapest() const {
    const float coins = CoinManager::Instance().TotalCoins();
    const Choice* cheapest = nullptr;
    for (const Choice& choice : _choices) {
        if (!choice.button || !choice.button->button || !choice.button->button->Interactable() ||
            !Affordable(*choice.record, coins))
            continue;
        // Strictly less, so equal costs go to the earlier choice: add, merge, speed, income.
        if (!cheapest || choice.record->UpgradeCost() < cheapest->record->UpgradeCost())
            cheapest = &choice;
    }
    return cheapest;
}

void WorkshopPilot::TapAt(const eng::Component& element) {
    const eng::Ref<eng::RectTransform> rect = element.GetSceneObject().GetComponent<eng::RectTransform>();
    _thumb.emplace(*_script, eng::ScriptedThumb::Settings{.pressPosition = rect->ScreenRect().Center()});
    _thumb->Press();
    _thumb->Lift();
}

}  // namespace game

#include "game/economy/UpgradeDataSo.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/storage/JsonValues.h"

namespace game {

namespace {

// Puts the record's path in front of the failure text, so an error reads like
// "upgradeData.addData: ..." and names the record to mend.
void LoadRecord(UpgradableData& record, const nlohmann::json& upgradeData, const std::string& field) {
    try {
        record.LoadFromJson(eng::JsonValues::ObjectMember(upgradeData, field));
    } catch (const std::exception& error) {
        throw std::invalid_argument("upgradeData." + field + ": " + error.what());
    }
}

}  // namespace

eng::Ref<UpgradeDataSo> UpgradeDataSo::UpgradesData() {
    // While the cached asset exists its records are not loaded again, so values changed during the
    // run stay in place.
    if (!m_UpgradeData) {
        m_UpgradeData = eng::Resources::Load<UpgradeDataSo>("UpgradeData");
        if (m_UpgradeData) {
            UpgradeData& data = m_UpgradeData->upgradeData;
            data.speedData.Load();
            data.incomeData.Load();
            data.addData.Load();
            data.mergeData.Load();
        }
    }
    return m_UpgradeData;
}

float UpgradeDataSo::ActiveSpeedBonus() {
    const eng::Ref<UpgradeDataSo> upgrades = UpgradesData();
    if (!upgrades)
        return 0.0f;
    return upgrades->upgradeData.speedData.ActiveSpeed() - upgrades->upgradeData.speedData.baseSpeed;
}

void UpgradeDataSo::ResetData() {
    UpgradeData& data = UpgradesData()->upgradeData;
    data.speedData.Reset();
    data.incomeData.Reset();
    data.addData.Reset();
    data.mergeData.Reset();
}

void UpgradeDataSo::LoadFromJson(const nlohmann::json& data) {
    const nlohmann::json& records = eng::JsonValues::ObjectMember(data, "upgradeData");
    LoadRecord(upgradeData.addData, records, "addData");
    LoadRecord(upgradeData.incomeData, records, "incomeData");
    LoadRecord(upgradeData.mergeData, records, "mergeData");
    LoadRecord(upgradeData.speedData, records, "speedData");
}

}  // namespace game

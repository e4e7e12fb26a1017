#include "game/levels/HeadStart.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bricks/BrickManager.h"
#include "game/economy/UpgradeData.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/flow/UiBuilder.h"
#include "game/flow/UiItem.h"
#include "game/levels/LevelScene.h"
#include "game/workshop/WorkshopBuilder.h"

namespace game {

namespace {

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 PLATE{0.2f, 0.6f, 0.32f, 0.92f};

}  // namespace

int HeadStart::Columns(const UpgradeData& upgrades) {
    const int items = std::min(upgrades.addData.UpgradeLevel(), WorkshopBuilder::MOVING_CELLS);
    return items / ITEMS_PER_COLUMN + upgrades.mergeData.UpgradeLevel() / MERGES_PER_COLUMN;
}

int HeadStart::Columns() {
    const eng::Ref<UpgradeDataSo> upgrades = UpgradeDataSo::UpgradesData();
    return upgrades ? Columns(upgrades->upgradeData) : 0;
}

HeadStart& HeadStart::AddTo(eng::Scene& scene, const LevelScene& level, int maxColumns) {
    HeadStart& headStart = scene.CreateObject("HeadStart").AddComponent<HeadStart>();
    headStart._player = level.player.brickManager;
    headStart._maxColumns = maxColumns;
    eng::Node& screen = level.ui.screens.front()->GetNode();
    eng::Node* safe = UiBuilder::FindBelow(screen, "SafeArea");
    // In the middle of the screen, between the rivals ahead and the player's character: a plate
    // at a fixed depth below the top bar covers a rival on a tall phone.
    eng::Image& plate = UiBuilder::Panel(scene, safe ? *safe : screen, "HeadStartPlate", {.size = {600, 100}},
                                         PLATE, "RoundedPanel", false);
    headStart._plate = plate.GetSceneObject();
    headStart._label =
        UiBuilder::Label(scene, plate.GetNode(), "HeadStart", UiBuilder::FULL_SCREEN, "", 56, WHITE);
    plate.GetSceneObject().SetActive(false);
    return headStart;
}

void HeadStart::OnStart() {
    _given = std::min(Columns(), _maxColumns);
    if (_given <= 0 || !_player)
        return;
    _player->StartWithColumns(_given);
    _given = _player->CurrentBrickCount();
    if (_label)
        _label->SetText("HEAD START +" + std::to_string(_given));
    if (_plate)
        _plate->SetActive(true);
}

}  // namespace game

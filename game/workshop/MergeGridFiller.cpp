/*
 * Compares the number of items placed with the add level at start and on updates, and takes free
 * cells until the two agree.
 */
#include "game/workshop/MergeGridFiller.h"

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "game/economy/GridElement.h"
#include "game/economy/GridManager.h"
#include "game/economy/UpgradeDataSo.h"

namespace game {

void MergeGridFiller::OnStart() {
    PlaceUpToAddLevel();
}

void MergeGridFiller::OnUpdate() {
    PlaceUpToAddLevel();
}

void MergeGridFiller::PlaceUpToAddLevel() {
    const eng::Ref<UpgradeDataSo> data = UpgradeDataSo::UpgradesData();
    if (!data || !_grid)
        return;
    const int addLevel = data->upgradeData.addData.UpgradeLevel();
    // A stored level of 3 runs this three times at start; afterwards one purchase means one pass.
    while (!_gridFull && _placed < addLevel) {
        const eng::Ref<GridElement> cell = _grid->GetFirstEmptyGridElement();
        if (!cell) {
            // Nothing clears this flag, so later updates no longer ask the grid.
            _gridFull = true;
            return;
        }
        ++_placed;
        for (eng::Node* child : cell->GetNode().Children()) {
            if (child->Owner().Name() == ITEM_NAME)
                child->Owner().SetActive(true);
        }
        onItemPlaced.Invoke(cell->gridIndex);
    }
}

}  // namespace game

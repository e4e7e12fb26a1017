#pragma once

#include "engine/core/Component.h"
#include "engine/core/OwnedEvent.h"
#include "engine/core/Ref.h"

namespace game {

class GridManager;

// Keeps one item on the merge grid per add level bought: on start it places the items of the
// stored level, and after each add purchase the new one, each in the cell the grid's free-cell
// request hands out (the grid announces when the last one goes). A cell's item is the child
// named "Item", shown when the cell is taken.
class MergeGridFiller : public eng::Component {
public:
    static constexpr const char* ITEM_NAME = "Item";

    // An item shows in the moving cell of this index (the grid's full event, when it took the
    // last free cell, has come just before).
    eng::OwnedEvent<void(int), MergeGridFiller> onItemPlaced;

    void SetGrid(eng::Ref<GridManager> grid) { _grid = std::move(grid); }
    int PlacedItems() const { return _placed; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void PlaceUpToAddLevel();

    eng::Ref<GridManager> _grid;
    int _placed = 0;
    bool _gridFull = false;
};

}  // namespace game

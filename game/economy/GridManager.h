#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/RunEvent.h"
#include "game/foundation/EventSubscriber.h"

namespace eng {
class Node;
class Prefab;
class SceneObject;
}  // namespace eng

namespace game {

class GridElement;

// The merge grid: a board of cells on the plane y = 0. The fixed cells stay in place; the
// moving cells form a path (their positions at creation, in list order) along which they all
// shift one step per move order, wrapping at the ends. Requests take the first free moving cell;
// taking the last one raises gridsFilled.
class GridManager : public EventSubscriber {
public:
    // Raised when a request takes the last free moving cell.
    static inline eng::RunEvent<void()> gridsFilled;
    // Bound to the enabled manager: the moving cell at an index (an index outside the list
    // throws IndexOutOfRangeError; wrap it with updateGridIndex first).
    static inline eng::RunEvent<eng::Ref<GridElement>(int)> getGridElementWithIndex;
    // Bound to the enabled manager: wraps an index by one lap of the moving cells.
    static inline eng::RunEvent<int(int)> updateGridIndex;

    std::vector<eng::Ref<GridElement>> gridElements;        // the fixed cells
    std::vector<eng::Ref<GridElement>> gridElementsToMove;  // the moving cells, in path order

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

    // Shifts every moving cell one path position forward (upward) or backward, queued behind
    // the moves it is still playing.
    void MoveGrids(bool upward);
    // Each moving cell finishes the move it plays and drops the rest.
    void StopMovementOfGrids();
    // Marks the first free moving cell full (red line "GRID ELEMENT <i> IS FULL ") and returns
    // it, raising gridsFilled when it was the last; absent, silently, when none is free.
    eng::Ref<GridElement> GetFirstEmptyGridElement();
    // Empties the fixed cells, or the moving ones, each with a yellow "IS NOT FULL " line.
    void ResetAllGrids();
    void MakeAllGridsEmpty();
    // Builds the board: destroys the fixed cells at once, then adds row x column copies of the
    // template under the parent, cell (i, j) at (scale j, 0, scale i) and named by its number.
    // The first two rows and the last two columns are moving cells, the rest fixed. A build
    // step: the path is recorded at the manager's creation only.
    void CreateGrid();

    // Scene data.
    void SetGridParent(eng::Node* gridParent);
    void SetRow(int row) { _row = row; }
    void SetScale(float scale) { _scale = scale; }
    void SetColumn(int column) { _column = column; }
    void SetGridElement(eng::Ref<eng::Prefab> gridElement) { _gridElement = std::move(gridElement); }

protected:
    void OnCreate() override;

private:
    void SetIndices();
    void GetGridPositions();
    eng::Ref<GridElement> GetWithIndex(int index);
    int UpdateGridIndex(int gridIndex);
    void MoveGrid(GridElement& cell);
    bool IsAllGridsFull() const;
    void ClearGridElements();

    eng::Ref<eng::SceneObject> _gridParent;  // the node, held through its object
    int _row = 0;
    float _scale = 1.0f;  // world units between neighbouring cells
    int _column = 0;
    eng::Ref<eng::Prefab> _gridElement;
    std::vector<glm::vec3> _gridPositions;
    int _gridPositionCount = 0;
    bool _upward = false;
};

}  // namespace game

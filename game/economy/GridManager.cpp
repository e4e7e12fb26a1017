#include "game/economy/GridManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "game/economy/GridElement.h"
#include "game/foundation/DebugHelper.h"

namespace game {

namespace {
// Cells of the first rows and the last columns form the path.
constexpr int MOVING_ROWS = 2;
constexpr int MOVING_COLUMNS = 2;
}  // namespace

void GridManager::OnCreate() {
    SetIndices();
    GetGridPositions();
}

void GridManager::SetIndices() {
    for (size_t i = 0; i < gridElementsToMove.size(); ++i)
        gridElementsToMove[i]->gridIndex = static_cast<int>(i);
}

void GridManager::GetGridPositions() {
    for (size_t i = 0; i < gridElementsToMove.size(); ++i) {
        // At the start a cell's list index and path position agree; later only positionIndex
        // changes with the moves.
        gridElementsToMove[i]->positionIndex = static_cast<int>(i);
        _gridPositions.push_back(gridElementsToMove[i]->GetNode().Position());
    }
    _gridPositionCount = static_cast<int>(gridElementsToMove.size());
}

void GridManager::SubscribeEvent() {
    // Both events return a value to whoever invokes them, so these handlers answer requests as
    // well as being notified.
    getGridElementWithIndex.Add(this, &GridManager::GetWithIndex);
    updateGridIndex.Add(this, &GridManager::UpdateGridIndex);
}

void GridManager::UnsubscribeEvent() {
    getGridElementWithIndex.Remove(this, &GridManager::GetWithIndex);
    updateGridIndex.Remove(this, &GridManager::UpdateGridIndex);
}

eng::Ref<GridElement> GridManager::GetWithIndex(int index) {
    if (index < 0 || index >= static_cast<int>(gridElementsToMove.size()))
        throw eng::IndexOutOfRangeError();
    return gridElementsToMove[static_cast<size_t>(index)];
}

// Corrects by one lap only. With 12 cells, 13 becomes 1 and -1 becomes 11, but 25 becomes 13,
// which GetWithIndex still rejects.
int GridManager::UpdateGridIndex(int gridIndex) {
    const int count = static_cast<int>(gridElementsToMove.size());
    if (gridIndex >= count)
        return gridIndex - count;
    if (gridIndex < 0)
        return gridIndex + count;
    return gridIndex;
}

void GridManager::MoveGrids(bool upward) {
    // Set before the loop because MoveGrid reads the direction from this field.
    _upward = upward;
    for (const eng::Ref<GridElement>& cell : gridElementsToMove)
        MoveGrid(*cell);
}

void GridManager::MoveGrid(GridElement& cell) {
    // A cell added after the path was recorded has no place on it.
    if (_gridPositionCount == 0)
        throw eng::IndexOutOfRangeError();
    // With 18 places, a step up from 17 gives 18, which wraps to 0; a step down from 0 gives -1,
    // which wraps to 17.
    int k = _upward ? cell.positionIndex + 1 : cell.positionIndex - 1;
    if (k >= _gridPositionCount)
        k %= _gridPositionCount;
    else if (k < 0)
        k += _gridPositionCount;
    // Checked: a position index set from outside may still wrap to no place at all.
    const glm::vec3 target = _gridPositions.at(static_cast<size_t>(k));
    // Advanced at once, not on arrival, so an order given while the cell is still moving continues
    // from the last queued place. The lookup above comes first: if it throws, the cell keeps its
    // old index.
    cell.positionIndex = k;
    cell.MoveGrid(target, k);
}

void GridManager::StopMovementOfGrids() {
    for (const eng::Ref<GridElement>& cell : gridElementsToMove)
        cell->StopMovement();
}

eng::Ref<GridElement> GridManager::GetFirstEmptyGridElement() {
    const auto free = std::find_if(gridElementsToMove.begin(), gridElementsToMove.end(),
                                   [](const eng::Ref<GridElement>& cell) { return !cell->isFull; });
    if (free == gridElementsToMove.end())
        return {};
    (*free)->isFull = true;
    DebugHelper::LogRed("GRID ELEMENT " + std::to_string(free - gridElementsToMove.begin()) + " IS FULL ");
    const eng::Ref<GridElement> cell = *free;
    if (IsAllGridsFull())
        gridsFilled.Invoke();
    return cell;
}

bool GridManager::IsAllGridsFull() const {
    return std::all_of(gridElementsToMove.begin(), gridElementsToMove.end(),
                       [](const eng::Ref<GridElement>& cell) { return cell->isFull; });
}

void GridManager::ResetAllGrids() {
    // Here i counts within the fixed cells, so the logged number is neither the cell's gridIndex
    // nor its object name.
    for (size_t i = 0; i < gridElements.size(); ++i) {
        gridElements[i]->isFull = false;
        DebugHelper::LogYellow("GRID ELEMENT " + std::to_string(i) + " IS NOT FULL ");
    }
}

void GridManager::MakeAllGridsEmpty() {
    for (size_t i = 0; i < gridElementsToMove.size(); ++i) {
        gridElementsToMove[i]->isFull = false;
        DebugHelper::LogYellow("GRID ELEMENT " + std::to_string(i) + " IS NOT FULL ");
    }
}

void GridManager::SetGridParent(eng::Node* gridParent) {
    // A null node clears the parent, and CreateGrid then passes no parent to Instantiate.
    _gridParent = gridParent ? eng::Ref<eng::SceneObject>(gridParent->Owner()) : eng::Ref<eng::SceneObject>();
}

void GridManager::CreateGrid() {
    ClearGridElements();
    int n = 0;
    for (int i = 0; i < _row; ++i) {
        for (int j = 0; j < _column; ++j) {
            eng::SceneObject& copy =
                _gridElement->Instantiate(_gridParent ? &_gridParent->GetNode() : nullptr);
            copy.GetNode().SetPosition(
                {_scale * static_cast<float>(j), 0.0f, _scale * static_cast<float>(i)});
            // Numbers run row by row over both kinds of cell: with 6 columns, cell (2, 3) is named
            // "15", and at scale 1.5 it stands at (4.5, 0, 3).
            copy.SetName(std::to_string(n++));
            const eng::Ref<GridElement> cell = copy.GetComponent<GridElement>();
            // For 5 rows and 6 columns, the fixed cells are rows 2 to 4 in columns 0 to 3, 12 in
            // all; the other 18 move.
            if (i >= MOVING_ROWS && j < _column - MOVING_COLUMNS)
                gridElements.push_back(cell);
            else
                gridElementsToMove.push_back(cell);
        }
    }
}

void GridManager::ClearGridElements() {
    for (const eng::Ref<GridElement>& cell : gridElements) {
        // An empty reference is skipped, as it has no object to destroy.
        if (cell)
            eng::Object::DestroyImmediate(cell->GetSceneObject());
    }
    gridElements.clear();
}

}  // namespace game

/*
 * Builds boards of cells and checks how the moving ones travel round a closed path, how free cells
 * are handed out and how a cell is painted. Build creates the board during the scene load and
 * notes where the moving cells stand, so it has to run before Places can be used. Move orders
 * change positionIndex at once but the nodes over time, so tests let frames pass before Places
 * turns positions back into path places and Shifted gives the expected ones. The order of
 * gridElementsToMove ties it together: a cell's index there is its starting place.
 */
#include "game/economy/GridManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Errors.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/economy/GridElement.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using game::GridElement;
using game::GridManager;
using ::testing::ElementsAre;
using Cells = std::vector<eng::Ref<GridElement>>;

// Spacing between neighbouring cells. It differs from 1 so that a position worked out without the
// scale would be wrong.
constexpr float SCALE = 2.0f;

class GridManagerTest : public test::HeadlessTest {
protected:
    // A board built in the scene, as a level's build step would, before the manager's creation.
    GridManager& Build(int row, int column) {
        LoadScene([&](eng::Scene& scene) {
            eng::SceneObject& parent = scene.CreateObject("Grid");
            _grid = eng::Ref<GridManager>(scene.CreateObject("GridManager").AddComponent<GridManager>());
            _grid->SetGridParent(&parent.GetNode());
            _grid->SetRow(row);
            _grid->SetColumn(column);
            _grid->SetScale(SCALE);
            _grid->SetGridElement(eng::Ref<eng::Prefab>(_cell.get()));
            // The size, scale and prefab must be set before this call, which builds from them.
            // Doing it inside the load means the moving cells already exist when the manager's
            // creation takes down their path.
            _grid->CreateGrid();
        });
        // A test may build several boards, and places left from an earlier one would match the
        // wrong cells.
        _path.clear();
        for (const eng::Ref<GridElement>& cell : _grid->gridElementsToMove)
            _path.push_back(cell->GetNode().Position());
        return *_grid;
    }

    // Keeps the order of the list. Cells are named by their number counted row by row, so in a
    // board of 5 columns row 2, column 3 is "13".
    static std::vector<std::string> Names(const Cells& cells) {
        std::vector<std::string> names;
        for (const eng::Ref<GridElement>& cell : cells)
            names.push_back(cell->Name());
        return names;
    }
    // Each moving cell's path position: where it stands, checked against positionIndex.
    std::vector<int> Places() const {
        std::vector<int> places;
        for (const eng::Ref<GridElement>& cell : _grid->gridElementsToMove) {
            // Stays -1 when the cell is on none of the noted places, for example in the middle of
            // a move, and the check below then fails.
            int at = -1;
            for (size_t p = 0; p < _path.size(); ++p) {
                if (glm::distance(cell->GetNode().Position(), _path[p]) < 1e-4f)
                    at = static_cast<int>(p);
            }
            // Compares where the node really stands with where the cell believes it is, so every
            // call to Places guards that the two have not drifted apart.
            EXPECT_EQ(at, cell->positionIndex) << "cell " << cell->Name() << " stands elsewhere";
            places.push_back(at);
        }
        return places;
    }
    // The places that cells 0 to count - 1 hold after a shift. The remainder of a negative number
    // is negative in C++, so count is added and the remainder taken again: k = 0 and by = -1 with
    // 12 cells give -1, then 11.
    static std::vector<int> Shifted(int count, int by) {
        std::vector<int> places;
        for (int k = 0; k < count; ++k)
            places.push_back(((k + by) % count + count) % count);
        return places;
    }

    const std::unique_ptr<eng::Prefab> _cell =
        std::make_unique<eng::Prefab>("Cell", [](eng::SceneObject& root) {
            root.AddComponent<GridElement>();
            // The two children are looked up by these names in the painting test, so the names are
            // part of what a cell prefab must provide.
            for (const char* name : {"Image", "Inner"}) {
                eng::SceneObject& image = eng::SceneObject::Create(name);
                image.GetNode().SetParent(&root.GetNode(), false);
                image.AddComponent<eng::Image>();
            }
        });
    eng::Ref<GridManager> _grid;
    std::vector<glm::vec3> _path;
};

TEST_F(GridManagerTest, TheFirstTwoRowsAndTheLastTwoColumnsMove) {
    struct Case {
        int row;
        int column;
        std::vector<std::string> fixed;
    };
    // In a 4 by 4 board rows 0 and 1 are cells 0 to 7, and the last two columns of the later rows
    // are 10, 11, 14 and 15, which leaves 8, 9, 12 and 13 fixed. With two rows or two columns
    // nothing is left over.
    for (const Case& c : {Case{4, 4, {"8", "9", "12", "13"}}, Case{3, 5, {"10", "11", "12"}}, Case{2, 5, {}},
                          Case{5, 2, {}}}) {
        SCOPED_TRACE(std::to_string(c.row) + " x " + std::to_string(c.column));
        GridManager& grid = Build(c.row, c.column);
        EXPECT_EQ(Names(grid.gridElements), c.fixed);
        // Together with the names this shows that no cell is lost or listed twice.
        EXPECT_EQ(grid.gridElementsToMove.size() + c.fixed.size(), static_cast<size_t>(c.row * c.column));
        for (size_t k = 0; k < grid.gridElementsToMove.size(); ++k) {
            EXPECT_EQ(grid.gridElementsToMove[k]->gridIndex, static_cast<int>(k));
            EXPECT_EQ(grid.gridElementsToMove[k]->positionIndex, static_cast<int>(k));
        }
    }
    // Row 2, column 3 stands at (3 scale, 0, 2 scale); the path runs row 0, row 1, then the last
    // two columns of each later row.
    GridManager& grid = Build(3, 5);
    EXPECT_THAT(Names(grid.gridElementsToMove),
                ElementsAre("0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "13", "14"));
    // Index 10 is cell "13", at row 2 and column 3, so with a scale of 2 it stands at (6, 0, 4).
    test::ExpectNear(grid.gridElementsToMove[10]->GetNode().Position(), {3 * SCALE, 0, 2 * SCALE});

    // A rebuild replaces the fixed cells and keeps the earlier moving ones before the new ones.
    grid.CreateGrid();
    // The replaced fixed cells need a frame to leave the parent. After it there are 12 + 12 moving
    // cells and 3 fixed ones, which makes the 27 children.
    Frames(1);
    EXPECT_EQ(grid.gridElementsToMove.size(), 24u);
    EXPECT_EQ(grid.gridElements.size(), 3u);
    EXPECT_EQ(_grid->gridElementsToMove[0]->GetNode().Parent()->ChildCount(), 27);
}

TEST_F(GridManagerTest, MoveOrdersShiftEveryCellAlongThePathAndQueueUp) {
    GridManager& grid = Build(4, 4);
    grid.MoveGrids(true);
    EXPECT_TRUE(grid.gridElementsToMove[0]->IsRunning());
    // Longer than one move takes, so the cells have arrived; Places would report a cell still on
    // its way.
    Seconds(0.5);
    EXPECT_EQ(Places(), Shifted(12, 1));
    EXPECT_FALSE(grid.gridElementsToMove[0]->IsRunning());
    grid.MoveGrids(false);
    Seconds(0.5);
    EXPECT_EQ(Places(), Shifted(12, 0));

    // Three orders in one frame: positionIndex names the final place at once, the moves play one
    // after another.
    for (int i = 0; i < 3; ++i)
        grid.MoveGrids(true);
    // Cell 11 goes three places on: 14 wraps round the 12 places to 2, before any node has moved.
    EXPECT_EQ(grid.gridElementsToMove[11]->positionIndex, 2);
    // The move being played counts as part of the queue until it ends, so three orders show as
    // three and one finished move leaves two.
    EXPECT_EQ(grid.gridElementsToMove[0]->sequenceQueue.size(), 3u);
    Seconds(0.15);
    EXPECT_EQ(grid.gridElementsToMove[0]->sequenceQueue.size(), 2u);
    Seconds(0.5);
    EXPECT_EQ(Places(), Shifted(12, 3));
    EXPECT_FALSE(grid.gridElementsToMove[0]->IsRunning());
}

TEST_F(GridManagerTest, AStopLetsThePlayingMoveFinishAndDropsTheQueuedOnes) {
    GridManager& grid = Build(4, 4);
    for (int i = 0; i < 3; ++i)
        grid.MoveGrids(true);
    // Three frames are 0.05 s, short enough for the first of the three moves to be still playing
    // when the stop is asked for.
    Frames(3);
    grid.StopMovementOfGrids();
    Seconds(0.5);
    // The three orders had already set positionIndex three places on. Since Places compares it
    // with the real position, dropping two moves must also take the index back to one.
    EXPECT_EQ(Places(), Shifted(12, 1));
    EXPECT_FALSE(grid.gridElementsToMove[0]->IsRunning());

    // A stop asked while idle holds until the end of the next move.
    grid.StopMovementOfGrids();
    Seconds(0.2);
    grid.MoveGrids(false);
    // The pending stop lets the first of these two orders play and drops the second, so the shift
    // goes from 1 to 0 and not to -1.
    grid.MoveGrids(false);
    Seconds(0.5);
    EXPECT_EQ(Places(), Shifted(12, 0));
    // The stop was used up by the move before, so this order plays in full and cell 0 goes back
    // round to place 11.
    grid.MoveGrids(false);
    Seconds(0.5);
    EXPECT_EQ(Places(), Shifted(12, -1));
}

TEST_F(GridManagerTest, RequestsTakeFreeCellsInPathOrderAndTheLastOneAnnouncesTheFullGrid) {
    GridManager& grid = Build(3, 3);  // 8 moving cells, 1 fixed
    int filled = 0;
    GridManager::gridsFilled.Add([&] { ++filled; });
    // Marked by hand so that the second request has to step over it and return cell 2.
    grid.gridElementsToMove[1]->isFull = true;
    // A request also marks the cell it returns as full; otherwise the next one would get cell 0
    // again.
    EXPECT_EQ(grid.GetFirstEmptyGridElement(), grid.gridElementsToMove[0]);
    EXPECT_EQ(grid.GetFirstEmptyGridElement(), grid.gridElementsToMove[2]);
    // Cells 0, 1 and 2 are taken, so these five requests use up 3 to 7. The last of them fills the
    // grid and announces it once.
    for (int i = 0; i < 5; ++i)
        grid.GetFirstEmptyGridElement();
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(InfosContaining("<b><color=red>GRID ELEMENT 7 IS FULL </color></b>"), 1);

    // Clears the earlier lines so that the checks below count only what is logged from here on.
    eng::Log::ClearCaptured();
    // A full grid gives back an empty reference, with no second announcement and no log line.
    EXPECT_FALSE(grid.GetFirstEmptyGridElement());
    EXPECT_EQ(filled, 1);
    EXPECT_TRUE(CapturedLines().empty());

    // Clearing the fixed cells frees no moving one; emptying the moving ones lets the grid fill again.
    grid.gridElements[0]->isFull = true;
    grid.ResetAllGrids();
    EXPECT_FALSE(grid.gridElements[0]->isFull);
    EXPECT_THAT(CapturedLines(), ElementsAre("<b><color=yellow>GRID ELEMENT 0 IS NOT FULL </color></b>"));
    EXPECT_FALSE(grid.GetFirstEmptyGridElement());
    grid.MakeAllGridsEmpty();
    // One line comes from the fixed cell reset above and eight from the moving cells emptied here.
    EXPECT_EQ(InfosContaining("IS NOT FULL"), 1 + 8);
    for (int i = 0; i < 8; ++i)
        grid.GetFirstEmptyGridElement();
    EXPECT_EQ(filled, 2);
}

TEST_F(GridManagerTest, TheGlobalSlotsReachTheEnabledManager) {
    GridManager& grid = Build(4, 4);
    // The index is wrapped by a single step of 12: -1 becomes 11 and 12 becomes 0, but 25 becomes
    // 13 and is still outside the path. Callers have to stay within one round of it.
    for (const auto& [index, wrapped] :
         std::vector<std::pair<int, int>>{{-1, 11}, {12, 0}, {25, 13}, {5, 5}}) {
        EXPECT_EQ(GridManager::updateGridIndex.Invoke(index), wrapped) << index;
    }
    EXPECT_EQ(GridManager::getGridElementWithIndex.Invoke(3), grid.gridElementsToMove[3]);
    // Looking up a cell does not wrap: index 12 is one past the last moving cell and throws.
    EXPECT_THROW(GridManager::getGridElementWithIndex.Invoke(12), eng::IndexOutOfRangeError);
    grid.SetEnabled(false);
    // The disabled manager no longer answers the slot, so the call returns an empty optional and
    // callers must check for a value.
    EXPECT_FALSE(GridManager::updateGridIndex.Invoke(1).has_value());
}

TEST_F(GridManagerTest, CellsAddedAfterTheManagersCreationHaveNoPathAndAMoveOrderFailsCleanly) {
    // The manager is created with no cells and so notes an empty path; the three cells added
    // afterwards are listed as moving but have no places to go to.
    GridManager& grid = Build(0, 0);
    grid.SetRow(1);
    grid.SetColumn(3);
    grid.CreateGrid();
    EXPECT_EQ(grid.gridElementsToMove.size(), 3u);
    EXPECT_THROW(grid.MoveGrids(true), eng::IndexOutOfRangeError);
    // A place far below zero ends in the same error, so a bad index is reported and not used to
    // read outside the path.
    grid.gridElementsToMove[0]->positionIndex = -40;
    EXPECT_THROW(grid.MoveGrids(true), eng::IndexOutOfRangeError);
}

TEST_F(GridManagerTest, ACellPaintsItsOutlineAndItsInnerImageInItsColours) {
    // The single cell lies in the first row, so it is a moving one and is found in
    // gridElementsToMove.
    GridManager& grid = Build(1, 1);
    GridElement& cell = *grid.gridElementsToMove[0];
    // The outline colour goes to the child "Image" and the inline colour to "Inner". Red and blue
    // are used so that swapping the two would show.
    cell.container = {.outlineColor = {1, 0, 0, 1}, .inlineColor = {0, 0, 1, 1}};
    cell.GetImage();
    cell.ChangeImageColor();
    EXPECT_EQ(cell.GetNode().Find("Image")->Owner().GetComponent<eng::Image>()->Color(),
              glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(cell.GetNode().Find("Inner")->Owner().GetComponent<eng::Image>()->Color(),
              glm::vec4(0, 0, 1, 1));
}

}  // namespace

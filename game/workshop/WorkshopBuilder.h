#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/workshop/WorkshopScene.h"

namespace eng {
class Material;
class Scene;
}  // namespace eng

namespace game {

// Builds the workshop: the coin and diamond counters at the top with the back button between
// them, the merge grid in the middle of the view (the play area: a tap there shows the tap
// boost), and the four upgrade buttons at the bottom. The builder owns what its scenes share
// across loads (the cell template and the materials), so it must outlive them.
class WorkshopBuilder {
public:
    static constexpr int GRID_ROWS = 3;
    static constexpr int GRID_COLUMNS = 4;
    // The grid's moving cells, which take the items: its first two rows and the last two
    // columns of each row after them.
    static constexpr int MOVING_CELLS = 2 * GRID_COLUMNS + (GRID_ROWS - 2) * 2;
    static constexpr float GRID_SCALE = 1.5f;  // world units between neighbouring cells

    WorkshopBuilder();
    ~WorkshopBuilder();
    WorkshopBuilder(const WorkshopBuilder&) = delete;
    WorkshopBuilder& operator=(const WorkshopBuilder&) = delete;

    WorkshopScene Build(eng::Scene& scene) const;

    // The build list's entry for the workshop; onBuilt (if given) receives each scene as it is built.
    static eng::SceneBuilder Entry(std::function<void(const WorkshopScene&)> onBuilt = {});

private:
    void BuildGrid(eng::Scene& scene, WorkshopScene& built) const;
    void BuildCamera(eng::Scene& scene) const;

    std::vector<std::unique_ptr<eng::Material>> _materials;  // cell, item
    eng::Ref<eng::Material> _cellMaterial;
    eng::Ref<eng::Material> _itemMaterial;
    std::unique_ptr<eng::Prefab> _cell;
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class BrickManager;
struct LevelScene;
class UpgradeData;

// What the workshop's merge grid is worth in a match: the player's stack starts it with columns
// already built (1, 2, ... n bricks, as a scene that lists them), one for every ITEMS_PER_COLUMN
// items on the grid (one item an add level, as many as the grid's moving cells hold) and one more
// for every MERGES_PER_COLUMN merge levels. The start screen shows the amount.
class HeadStart : public eng::Component {
public:
    static constexpr int ITEMS_PER_COLUMN = 10;
    static constexpr int MERGES_PER_COLUMN = 10;

    static int Columns(const UpgradeData& upgrades);
    // From the stored upgrades; 0 when the upgrade data cannot be read.
    static int Columns();

    // Adds the head start, at most `maxColumns`, and its line on the start screen to a level
    // scene being built.
    static HeadStart& AddTo(eng::Scene& scene, const LevelScene& level, int maxColumns);

    eng::Ref<eng::Text> Label() const { return _label; }
    int Given() const { return _given; }

protected:
    void OnStart() override;

private:
    eng::Ref<BrickManager> _player;
    eng::Ref<eng::Text> _label;
    eng::Ref<eng::SceneObject> _plate;
    int _maxColumns = 0;
    int _given = 0;
};

}  // namespace game

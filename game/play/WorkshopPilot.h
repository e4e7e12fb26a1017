#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/ScriptedThumb.h"
#include "game/workshop/WorkshopScene.h"

namespace eng {
class ScriptedInput;
}

namespace game {

class BaseUpgradeButton;
class UpgradableData;

// Shops in the workshop as a person would, only through a scripted input source: after a look
// at the screen it taps, one at a time, the upgrade button whose next level is the cheapest of
// those that take clicks and that the wallet pays, until none is left, and then taps back. A
// few taps in a row that buy nothing end the visit too, so a button that never answers cannot
// hold it. The autopilot hands over to it from a level's start screen.
class WorkshopPilot : public eng::Component {
public:
    static constexpr float LOOK_SECONDS = 0.5f;  // after the workshop opens, before the first tap
    static constexpr float TAP_SECONDS = 0.1f;   // between two taps
    static constexpr int MOST_FRUITLESS_TAPS = 3;

    // Whether `coins` pay the next level of a record short of its maximum (none without the
    // upgrades' asset). The start screen cannot see the merge grid, so a full grid still counts
    // the add record as one to buy.
    static bool CanBuySomething(float coins);

    // Scene data, set while the workshop is built; the script outlives the scene. `onBack`
    // receives the coins left as the pilot taps back.
    void Drive(eng::ScriptedInput& script, const WorkshopScene& workshop, std::function<void(float)> onBack);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    struct Choice {
        eng::Ref<BaseUpgradeButton> button;
        UpgradableData* record = nullptr;
    };

    const Choice* Cheapest() const;
    void TapAt(const eng::Component& element);

    eng::ScriptedInput* _script = nullptr;
    WorkshopScene _workshop;
    std::function<void(float)> _onBack;
    std::array<Choice, 4> _choices{};
    std::optional<eng::ScriptedThumb> _thumb;
    double _lastTapSeconds = 0.0;  // unscaled; the opening before the first tap
    const Choice* _tapped = nullptr;
    int _levelBeforeTap = 0;
    int _fruitlessTaps = 0;
    bool _done = false;
};

}  // namespace game

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelScene.h"
#include "game/workshop/WorkshopScene.h"

namespace game {

class BaseUpgradeButton;
class Transcript;
class UpgradableData;

// Writes the economy to the transcript as it happens, from the game's own events: every new
// total of the wallet (also the one a scene's wallet announces when it loads the stored total),
// each coin of a win's reward landing on the counter and, in the workshop, the levels it opens
// with, every purchase, each item the merge grid takes and the grid's full event. It is among the
// first objects of its scene, so it hears the wallet's first announcement.
class EconomyRecorder : public eng::Component {
public:
    // Scene data, set while the scene is built; the transcript outlives the scene.
    void RecordLevel(Transcript& transcript, const LevelScene& level);
    void RecordWorkshop(Transcript& transcript, const WorkshopScene& workshop);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    struct Upgrade {
        eng::Ref<BaseUpgradeButton> button;
        const char* kind;
        std::optional<uint64_t> token;
    };

    void OnCoinCountChanged(float total);
    void OnGridsFilled();
    void OnItemPlaced(int cell);
    void OnCoinLanded(int flying);
    void OnPurchased(const char* kind, const UpgradableData& record, float cost);

    Transcript* _transcript = nullptr;
    eng::Ref<MatchReward> _reward;
    std::optional<WorkshopScene> _workshop;
    std::array<Upgrade, 4> _upgrades{};
    float _lastTotal = 0.0f;
};

}  // namespace game

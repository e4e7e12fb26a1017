#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/EventSubscriber.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class BrickManager;

// How a leaderboard row looks beyond its count: the player's row is a solid plate in the player's
// colour, so a glance finds it; a knocked-out character's row fades where it stands, keeping its
// place and its last count. Sits beside the row's LeaderBoardMember, after it.
class LeaderBoardRowLook : public EventSubscriber {
public:
    static constexpr float KNOCKED_OUT_OPACITY = 0.35f;  // of the row's back, icon and label

    bool IsDimmed() const { return _dimmed; }

    // Scene data, set before creation.
    void SetBrickManager(eng::Ref<BrickManager> brickManager) { _brickManager = std::move(brickManager); }
    void SetParts(eng::Ref<eng::Image> back, eng::Ref<eng::Image> icon, eng::Ref<eng::Text> label);
    void SetIsPlayer(bool isPlayer) { _isPlayer = isPlayer; }

protected:
    void OnCreate() override;
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

private:
    void OnKilled();

    eng::Ref<BrickManager> _brickManager;
    eng::Ref<eng::Image> _back;
    eng::Ref<eng::Image> _icon;
    eng::Ref<eng::Text> _label;
    bool _isPlayer = false;
    bool _dimmed = false;
};

}  // namespace game

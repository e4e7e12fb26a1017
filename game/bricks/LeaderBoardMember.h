#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class BrickManager;

// One leaderboard row: follows a character's brick stack, showing its count and name in the
// character's colour next to an icon in that colour. The count it ranks by is clamped to
// [0, 100]; the label keeps its scene text until the first count change.
class LeaderBoardMember : public BaseComponent {
public:
    static constexpr int MAX_SHOWN_COUNT = 100;

    eng::Ref<::game::BrickManager> BrickManager() const { return _brickManager; }
    int BrickCount() const { return _brickCount; }
    bool IsKilled() const { return _isKilled; }

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

    // Scene data; the stack, label and icon must be set before creation.
    void SetBrickManager(eng::Ref<::game::BrickManager> brickManager) {
        _brickManager = std::move(brickManager);
    }
    void SetBrickCountText(eng::Ref<eng::Text> brickCountText) {
        _brickCountText = std::move(brickCountText);
    }
    void SetIconOfPlayer(eng::Ref<eng::Image> iconOfPlayer) { _iconOfPlayer = std::move(iconOfPlayer); }

protected:
    // Takes the name and colour of the stack's identity.
    void OnCreate() override;

private:
    void OnBrickCountChanged(int count);
    void OnKilled() { _isKilled = true; }

    eng::Ref<::game::BrickManager> _brickManager;
    std::string _name;
    eng::Ref<eng::Text> _brickCountText;
    eng::Ref<eng::Image> _iconOfPlayer;
    int _brickCount = 0;
    bool _isKilled = false;
};

}  // namespace game

#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class BrickManager;

// The count label floating with a character: shows the stack's column count, unclamped, and
// every frame turns its node's forward to the main camera (world up). A world-space canvas
// reads unmirrored when seen along its own +Z, so the label's canvas goes on a child turned half
// a turn about Y.
class PlayerBrickCountUi : public BaseComponent {
public:
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

    // Scene data.
    void SetBrickCountText(eng::Ref<eng::Text> brickCountText) {
        _brickCountText = std::move(brickCountText);
    }
    void SetBrickManager(eng::Ref<::game::BrickManager> brickManager) {
        _brickManager = std::move(brickManager);
    }

protected:
    // Takes the game manager's main camera; without one it throws NullReferenceError and the
    // label never turns.
    void OnStart() override;
    void OnUpdate() override;

private:
    void OnBrickCountChanged(int brickCount);

    eng::Ref<eng::Text> _brickCountText;
    eng::Ref<::game::BrickManager> _brickManager;
    eng::Ref<eng::SceneObject> _mainCam;  // the camera's node, held through its object
};

}  // namespace game

#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"
#include "game/foundation/MinMaxValue.h"

namespace eng {
class FollowRig;
}

namespace game {

class BrickManager;

// Pulls the follow rig out as the player's stack grows and lifts it with the player on top of
// its stack. Each count change starts a 10 s tween (scaled time) of the offset's scale towards
// 1 + width of `offset` x count / maxBrickToCollect; the tweens are never stopped, so several
// may run side by side, and the newest, ending last, leaves its goal. While any runs, every step
// sets the rig's offset to the start offset x scale, raised by the player's height - 0.5.
class CameraController : public BaseComponent {
public:
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

    float Mult() const { return _mult; }

    // Scene data; all must be set before the object is enabled.
    void SetVCam(eng::Ref<eng::FollowRig> rig) { _vCam = std::move(rig); }
    void SetBrickManager(eng::Ref<BrickManager> manager) { _brickManager = std::move(manager); }
    void SetOffset(MinMaxValue growth) { _offset = growth; }
    void SetMaxBrickToCollect(int count) { _maxBrickToCollect = count; }

protected:
    void OnCreate() override;

private:
    void ChangeOffset(int currentBrickCount);

    eng::Ref<eng::FollowRig> _vCam;
    eng::Ref<BrickManager> _brickManager;
    MinMaxValue _offset;  // its width: how much the follow offset's scale grows by _maxBrickToCollect bricks
    int _maxBrickToCollect = 0;
    eng::Ref<eng::FollowRig> _transPoser;  // the rig's follow stage: our rig holds the offset itself
    glm::vec3 _startFollowOffset{0.0f};
    float _difference = 0.0f;
    float _mult = 1.0f;
};

}  // namespace game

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

    float Mult() const { return mult; }

    // Scene data; all must be set before the object is enabled.
    void SetVCam(eng::Ref<eng::FollowRig> rig) { vCam = std::move(rig); }
    void SetBrickManager(eng::Ref<BrickManager> manager) { brickManager = std::move(manager); }
    void SetOffset(MinMaxValue growth) { offset = growth; }
    void SetMaxBrickToCollect(int count) { maxBrickToCollect = count; }

protected:
    void OnCreate() override;

private:
    void ChangeOffset(int currentBrickCount);

    eng::Ref<eng::FollowRig> vCam;
    eng::Ref<BrickManager> brickManager;
    MinMaxValue offset;
    int maxBrickToCollect = 0;
    eng::Ref<eng::FollowRig> transPoser;  // the rig's follow stage: our rig holds the offset itself
    glm::vec3 startFollowOffset{0.0f};
    float difference = 0.0f;
    float mult = 1.0f;
};

}  // namespace game

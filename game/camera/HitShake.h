#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class FollowRig;
}

namespace game {

class BrickManager;

// A short camera shake on every hit the player is in, dealt or taken, so a blow lands in the
// view as well as in the hand. It hears every stack of its scene from its first frame.
class HitShake : public eng::Component {
public:
    static constexpr float STRENGTH = 0.18f;  // world units
    static constexpr float SECONDS = 0.22f;

    // Scene data.
    void SetRig(eng::Ref<eng::FollowRig> rig) { _rig = std::move(rig); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    eng::Ref<eng::FollowRig> _rig;
    std::vector<std::pair<eng::Ref<BrickManager>, uint64_t>> _heard;
};

}  // namespace game

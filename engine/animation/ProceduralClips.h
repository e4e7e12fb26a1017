#pragma once

#include <string_view>

#include "engine/animation/AnimationPose.h"

namespace eng {

// The built-in clips, computed rather than keyed: each is a pose as a function of the clip's phase.
enum class ProceduralClip {
    Idle,  // breathing bob
    Run,   // bob twice per cycle, forward lean, limb swing
    Jump,  // a parabolic hop
    Flip,  // a higher hop with a full forward turn
};

// Evaluation and naming of the procedural clips.
class ProceduralClips {
public:
    // The pose at `phase` in [0, 1]: a looping state passes the fraction of its cycle, a one-shot
    // its progress. Values outside are clamped.
    static AnimationPose Evaluate(ProceduralClip clip, float phase);
    // The clip named "Idle", "Run", "Jump" or "Flip"; throws std::invalid_argument for any other.
    static ProceduralClip FromName(std::string_view name);
};

}  // namespace eng

#include "engine/animation/ProceduralClips.h"
#include "engine/math/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/constants.hpp>

namespace eng {
namespace {

constexpr float IDLE_BOB_WORLD = 0.02f;
constexpr float RUN_BOB_WORLD = 0.06f;
constexpr float RUN_LEAN_DEGREES = 12.0f;
constexpr float RUN_SWING_DEGREES = 40.0f;
constexpr float JUMP_HEIGHT_WORLD = 0.6f;
constexpr float FLIP_HEIGHT_WORLD = 1.0f;
constexpr float FLIP_TURN_DEGREES = 360.0f;

// 0 at both ends, 1 at the middle: the height of a hop thrown up and caught at the same level.
float Hop(float phase) {
    return 4.0f * phase * (1.0f - phase);
}

}  // namespace

AnimationPose ProceduralClips::Evaluate(ProceduralClip clip, float phase) {
    const float t = std::clamp(phase, 0.0f, 1.0f);
    const float cycle = PortableMath::Sin(glm::two_pi<float>() * t);
    AnimationPose pose;
    switch (clip) {
        case ProceduralClip::Idle:
            pose.bodyBobWorld = IDLE_BOB_WORLD * cycle;
            break;
        case ProceduralClip::Run:
            // One cycle is a stride: two footfalls, so the body bounces twice.
            pose.bodyBobWorld = RUN_BOB_WORLD * std::abs(cycle);
            pose.leanDegrees = RUN_LEAN_DEGREES;
            pose.limbSwingDegrees = RUN_SWING_DEGREES * cycle;
            break;
        case ProceduralClip::Jump:
            pose.jumpHeightWorld = JUMP_HEIGHT_WORLD * Hop(t);
            break;
        case ProceduralClip::Flip:
            pose.jumpHeightWorld = FLIP_HEIGHT_WORLD * Hop(t);
            // Smoothstep: the turn starts and lands slowly, so the model is upright at both ends.
            pose.flipDegrees = FLIP_TURN_DEGREES * t * t * (3.0f - 2.0f * t);
            break;
    }
    return pose;
}

ProceduralClip ProceduralClips::FromName(std::string_view name) {
    if (name == "Idle")
        return ProceduralClip::Idle;
    if (name == "Run")
        return ProceduralClip::Run;
    if (name == "Jump")
        return ProceduralClip::Jump;
    if (name == "Flip")
        return ProceduralClip::Flip;
    throw std::invalid_argument("clip: no procedural clip named \"" + std::string(name) + "\"");
}

}  // namespace eng

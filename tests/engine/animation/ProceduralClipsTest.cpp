/*
 * Checks the poses that ProceduralClips computes from a clip and a phase, where 0 is the start and
 * 1 the end, and the lookup of clips by name. Evaluate is called directly, with no animator or
 * scene.
 */
#include "engine/animation/ProceduralClips.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using eng::ProceduralClip;
using eng::ProceduralClips;

// Loops must give the same pose values at both ends, or a repeat would jump visibly. One-shots
// must start and end on the ground but be above it halfway.
TEST(ProceduralClipsTest, LoopsJoinUpAndOneShotsStartAndEndAtRest) {
    for (const ProceduralClip clip : {ProceduralClip::Idle, ProceduralClip::Run}) {
        const eng::AnimationPose start = ProceduralClips::Evaluate(clip, 0.0f);
        const eng::AnimationPose end = ProceduralClips::Evaluate(clip, 1.0f);
        EXPECT_NEAR(start.bodyBobWorld, end.bodyBobWorld, 1e-5f);
        EXPECT_NEAR(start.limbSwingDegrees, end.limbSwingDegrees, 1e-4f);
    }
    for (const ProceduralClip clip : {ProceduralClip::Jump, ProceduralClip::Flip}) {
        for (const float phase : {0.0f, 1.0f}) {
            const eng::AnimationPose pose = ProceduralClips::Evaluate(clip, phase);
            EXPECT_NEAR(pose.jumpHeightWorld, 0.0f, 1e-6f);
            // Upright at both ends: no turn, or a whole one.
            EXPECT_NEAR(std::fmod(pose.flipDegrees, 360.0f), 0.0f, 1e-3f);
        }
        EXPECT_GT(ProceduralClips::Evaluate(clip, 0.5f).jumpHeightWorld, 0.0f);
    }
    // The remainder check above accepts 0 as well as 360 degrees; these two lines require one full
    // turn, half done at phase 0.5.
    EXPECT_NEAR(ProceduralClips::Evaluate(ProceduralClip::Flip, 1.0f).flipDegrees, 360.0f, 1e-3f);
    EXPECT_NEAR(ProceduralClips::Evaluate(ProceduralClip::Flip, 0.5f).flipDegrees, 180.0f, 1e-3f);
    // The run swings the limbs both ways within a cycle.
    EXPECT_GT(ProceduralClips::Evaluate(ProceduralClip::Run, 0.25f).limbSwingDegrees, 0.0f);
    EXPECT_LT(ProceduralClips::Evaluate(ProceduralClip::Run, 0.75f).limbSwingDegrees, 0.0f);
    EXPECT_EQ(ProceduralClips::Evaluate(ProceduralClip::Jump, 1.5f).jumpHeightWorld, 0.0f);  // clamped
}

TEST(ProceduralClipsTest, NamesMapToClips) {
    EXPECT_EQ(ProceduralClips::FromName("Idle"), ProceduralClip::Idle);
    EXPECT_EQ(ProceduralClips::FromName("Run"), ProceduralClip::Run);
    EXPECT_EQ(ProceduralClips::FromName("Jump"), ProceduralClip::Jump);
    EXPECT_EQ(ProceduralClips::FromName("Flip"), ProceduralClip::Flip);
    // Lookup is case-sensitive, and an unknown name throws instead of falling back to a clip.
    EXPECT_THROW(ProceduralClips::FromName("idle"), std::invalid_argument);
}

}  // namespace

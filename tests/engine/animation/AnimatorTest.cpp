/*
 * Drives an Animator frame by frame through the built-in character controller and checks which
 * state it is in, how far the clip has run and what pose results. A test sets bools or triggers,
 * then calls Frames, because transitions are taken during an update and not at the setter call.
 * Time is counted in 1/60 s frames, and the frame that enters a state already counts as its first.
 * Most expected values follow from that, such as 1/27 of a jump after one frame.
 */
#include "engine/animation/Animator.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessTest.h"

namespace {

// Frames at 1/60 s covering the character controller's clips.
constexpr int JUMP_FRAMES = 27;  // 0.45 s
constexpr int FLIP_FRAMES = 42;  // 0.7 s

class AnimatorTest : public test::HeadlessTest {
protected:
    // A character's animator, started (its first update has run) and idle.
    eng::Animator& MakeAnimator() {
        // The object's name, Player, matters beyond this helper: the warning test looks for it in
        // the message text.
        eng::Animator& animator = eng::SceneObject::Create("Player").AddComponent<eng::Animator>();
        animator.SetController(eng::AnimatorController::Character());
        Frames(1);
        return animator;
    }
};

TEST(AnimatorHashTest, IsThirtyTwoBitFnv1aAndStable) {
    // The first three are the published FNV-1a test vectors; the rest pin the names the game hashes
    // once and keeps (a change would silently break every stored hash).
    const struct {
        const char* name;
        uint32_t hash;
    } cases[] = {
        {"", 0x811c9dc5u},     {"a", 0xe40c292cu},    {"foobar", 0xbf9cf968u},
        {"jump", 2805947405u}, {"flip", 3134659686u}, {"run", 718098122u},
    };
    // The table holds unsigned values while StringToHash gives a signed one, hence the cast. For
    // "jump", 2805947405 - 4294967296 = -1489019891, the signed form checked below.
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<uint32_t>(eng::Animator::StringToHash(c.name)), c.hash) << c.name;
    }
    EXPECT_EQ(eng::Animator::StringToHash("jump"), -1489019891);
    EXPECT_NE(eng::Animator::StringToHash("Jump"), eng::Animator::StringToHash("jump"));
}

// One frame enters Jump, 13 more make 14 of 27, just past the middle where the hop peaks. Another
// 27 - 13 - 2 = 12 make 26, still jumping, and the 27th ends the clip. The return must be to Run,
// the state that was interrupted, and not to Idle where the animator began.
TEST_F(AnimatorTest, AJumpPlaysOnceAndReturnsToTheStateItInterrupted) {
    eng::Animator& animator = MakeAnimator();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetBool("run", true);
    Frames(1);
    EXPECT_EQ(animator.CurrentClip(), eng::ProceduralClip::Run);

    animator.SetTrigger(eng::Animator::StringToHash("jump"));
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Jump");
    Frames(JUMP_FRAMES / 2);
    EXPECT_NEAR(animator.NormalizedTime(), 14.0f / JUMP_FRAMES, 1e-3f);
    EXPECT_NEAR(animator.Pose().jumpHeightWorld, 0.6f, 0.01f);  // the top of the hop
    Frames(JUMP_FRAMES - JUMP_FRAMES / 2 - 2);
    EXPECT_EQ(animator.CurrentStateName(), "Jump");
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    EXPECT_EQ(animator.Pose().jumpHeightWorld, 0.0f);
}

// The run bool stays true throughout the 66 frames, so a transition that re-entered Run would set
// the normalized time back. It reaches 66/36 instead, which also shows that it is not wrapped at 1
// for a looping clip.
TEST_F(AnimatorTest, BoolTransitionsDoNotRestartTheirStateButTriggersDo) {
    eng::Animator& animator = MakeAnimator();
    animator.SetBool("run", true);
    Frames(30);
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    EXPECT_NEAR(animator.NormalizedTime(), 30.0f / 36.0f, 1e-3f);  // 0.5 s into a 0.6 s cycle
    Frames(36);
    EXPECT_NEAR(animator.NormalizedTime(), 66.0f / 36.0f, 1e-3f);  // loops count on

    animator.SetTrigger("flip");
    Frames(10);
    animator.SetTrigger("flip");  // any state -> Flip: a second hit restarts the flip
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Flip");
    EXPECT_NEAR(animator.NormalizedTime(), 1.0f / FLIP_FRAMES, 1e-3f);

    animator.SetBool("run", false);
    // The restarted flip has had one frame, so 41 more complete its 42. It returns to Run even
    // though the second trigger arrived during Flip: a restart does not replace the remembered
    // state.
    Frames(FLIP_FRAMES - 1);
    EXPECT_EQ(animator.CurrentStateName(), "Run");  // back where the flip cut in; the bool acts from there
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

// With both triggers set in Idle, the Flip transition wins because it is declared first. No
// transition leads from Flip to Jump, so the jump trigger stays set until the animator is back in
// Idle, and is taken one frame later.
TEST_F(AnimatorTest, AJumpDuringAFlipWaitsForTheLanding) {
    eng::Animator& animator = MakeAnimator();
    animator.SetTrigger("flip");
    animator.SetTrigger("jump");
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Flip");
    Frames(FLIP_FRAMES - 1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Jump");
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndItsTriggersWait) {
    eng::Animator& animator = MakeAnimator();
    animator.SetEnabled(false);  // what a ragdoll does
    animator.SetTrigger("flip");
    animator.ResetTrigger("flip");  // withdrawn: otherwise the flip, declared first, would win
    animator.SetTrigger("jump");
    Frames(30);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_NEAR(animator.NormalizedTime(), 1.0f / 60.0f / 2.0f, 1e-5f);  // still one frame into its 2 s cycle
    // The jump trigger set while disabled was kept, so the first enabled frame takes it.
    animator.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Jump");
}

TEST_F(AnimatorTest, ScaledTimeDrivesIt) {
    eng::Animator& animator = MakeAnimator();
    animator.SetTrigger("jump");
    Frames(1);
    // At scale 0 the 100 frames add no clip time, leaving the jump at 1/27. At scale 2 each of the
    // 13 later frames counts double: 1 + 26 = 27, exactly the end of the jump.
    eng::Time::SetTimeScale(0.0f);
    Frames(100);
    EXPECT_EQ(animator.CurrentStateName(), "Jump");
    EXPECT_NEAR(animator.NormalizedTime(), 1.0f / JUMP_FRAMES, 1e-3f);
    eng::Time::SetTimeScale(2.0f);
    Frames(JUMP_FRAMES / 2);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

// Three rounds of the same mistakes must give one warning per parameter, and a parameter used as
// the wrong type is reported as not existing. A hash that matches no parameter has no name to
// show, so it is printed as # and the number.
TEST_F(AnimatorTest, UnknownParametersWarnOnceAndReadFalse) {
    eng::Animator& animator = MakeAnimator();
    for (int i = 0; i < 3; ++i) {
        animator.SetTrigger("dance");
        animator.SetBool("jump", true);  // a trigger, not a bool
        EXPECT_FALSE(animator.GetBool("fly"));
        animator.SetBool(eng::Animator::StringToHash("swim"), true);
    }
    EXPECT_EQ(WarningsContaining("Parameter 'dance' does not exist. (Player)"), 1);
    EXPECT_EQ(WarningsContaining("Parameter 'jump' does not exist."), 1);
    EXPECT_EQ(WarningsContaining("Parameter 'fly' does not exist."), 1);
    EXPECT_EQ(WarningsContaining("Parameter '#" + std::to_string(eng::Animator::StringToHash("swim")) +
                                 "' does not exist."),
              1);
    // SetBool on the jump trigger must not have set it off, or this frame would enter Jump.
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    // An animator without a controller still updates, with an empty state name. It gives its own
    // warning for 'jump' although the first animator already warned about that name.
    eng::Animator& bare = eng::SceneObject::Create("Bare").AddComponent<eng::Animator>();
    bare.SetTrigger("jump");
    Frames(1);
    EXPECT_EQ(bare.CurrentStateName(), "");
    EXPECT_EQ(WarningsContaining("Parameter 'jump' does not exist. (Bare)"), 1);
}

TEST_F(AnimatorTest, AnotherControllerStartsAfresh) {
    eng::Animator& animator = MakeAnimator();
    animator.SetBool("run", true);
    animator.SetTrigger("flip");
    Frames(1);
    // The reset takes effect at once: no frame runs between this call and the checks, so the old
    // flip, the run bool and the elapsed time must be gone already.
    animator.SetController(eng::AnimatorController::Character());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(animator.GetBool("run"));
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
}

}  // namespace

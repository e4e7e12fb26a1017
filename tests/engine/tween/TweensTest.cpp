#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/VectorExpect.h"

namespace {

using test::ExpectNear;

// Walks its node along +X by one unit every frame, in OnUpdate, before the tweens play.
class Walker : public eng::Component {
protected:
    void OnUpdate() override { GetNode().Translate({1, 0, 0}, eng::Space::World); }
};

// Starts a float tween in its first update and notes the frames the tween plays in.
class Starter : public eng::Component {
public:
    std::vector<int64_t> playedFrames;

protected:
    void OnUpdate() override {
        // OnUpdate runs every frame, and without this guard each run would add another tween to
        // the record.
        if (_begun)
            return;
        _begun = true;
        // The lambda keeps a pointer to this component, so the link has to end the tween when the
        // component goes.
        eng::Tweens::Float(0, 1, 0.1f, [this](float) {
            playedFrames.push_back(eng::Time::FrameCount());
        }).SetLink(*this);
    }

private:
    bool _begun = false;
};

using TweenTest = test::TweenFixture;
using Strings = test::TweenFixture::Strings;

// Start and target values are picked so that start + (target - start) * 1 misses the target in
// floats: ending "near" the target would not do.
TEST_F(TweenTest, DefaultEaseAndLocalJumpEndExactlyOnTheirTargets) {
    const glm::vec3 moveStart{-2.9f, -2.9f, 1.3f};
    const glm::vec3 moveTarget{0.7f, 1.0f / 3.0f, 1.0f / 3.0f};
    eng::Node& mover = MakeNode("Mover", moveStart);
    eng::Node& parent = MakeNode("Stack", {0.3f, 0.25f, -4.0f});
    eng::Node& jumper = MakeNode("Model");
    // The parent stands away from the origin, so a jump worked out in world space would end off by
    // that offset.
    jumper.SetParent(&parent, false);
    jumper.SetLocalPosition({1.3f, -2.9f, -2.9f});
    const glm::vec3 jumpTarget{0.0f, 0.7f, 1.0f / 3.0f};

    const eng::Tween move = eng::Tweens::Move(mover, moveTarget, 0.6f);
    // 0.45 seconds are 27 frames and the move's 0.6 are 36, so both have ended when the second
    // group of 18 frames is over.
    eng::Tweens::LocalJump(jumper, jumpTarget, 1.5f, 1, 0.45f).SetEase(eng::EaseType::OutCirc);
    Frames(18);
    // Out-quad: three quarters of the way at half time.
    ExpectNear(mover.Position(), moveStart + (moveTarget - moveStart) * 0.75f);
    Frames(18);
    EXPECT_EQ(mover.Position(), moveTarget);
    EXPECT_EQ(jumper.LocalPosition(), jumpTarget);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
}

// The expected heights fit a parabola for each hop, 4 * power * q * (1 - q), with q the progress
// within that hop. One hop of power 2 at a quarter of the time gives 4 * 2 * 0.25 * 0.75 = 1.5.
// With two hops the same moment is half of the first, so the height is the full 2. The ease acts
// on the travel alone: out-quad at half time has z at 6 * 0.75 = 4.5 while the hop is at its peak.
// A count of zero gives the straight path.
TEST_F(TweenTest, LocalJumpHopsAboveTheStraightPath) {
    struct Row {
        int jumpCount;
        eng::EaseType ease;
        int frame;  // of 60
        glm::vec3 position;
    };
    // From the origin to (0, 0, 6) with hops of power 2.
    const Row rows[] = {
        {1, eng::EaseType::Linear, 30, {0, 2, 3}},  // the one hop peaks half way
        {1, eng::EaseType::Linear, 15, {0, 1.5f, 1.5f}},
        {2, eng::EaseType::Linear, 15, {0, 2, 1.5f}},  // the first of two peaks at a quarter
        {2, eng::EaseType::Linear, 30, {0, 0, 3}},     // and lands half way
        {0, eng::EaseType::Linear, 30, {0, 0, 3}},
        {1, eng::EaseType::OutQuad, 30, {0, 2, 4.5f}},  // the ease shapes the travel, not the hop
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.jumpCount);
        // Clears the previous row's node and its unfinished tween.
        eng::Engine::Reset();
        eng::Node& node = MakeNode("Jumper");
        eng::Tweens::LocalJump(node, {0, 0, 6}, 2.0f, row.jumpCount, 1.0f).SetEase(row.ease);
        Frames(row.frame);
        ExpectNear(node.LocalPosition(), row.position);
    }
}

TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxesToOtherMovers) {
    eng::Node& node = MakeNode("Runner", {0, 0.5f, 2});
    // The walker adds one to x in each of the nine frames. A MoveY that wrote back a whole
    // position taken at its start would undo those steps, and x would not reach 9.
    node.Owner().AddComponent<Walker>();
    eng::Tweens::MoveY(node, 1.7f, 0.15f);
    Frames(9);
    EXPECT_EQ(node.Position().y, 1.7f);
    EXPECT_FLOAT_EQ(node.Position().x, 9.0f);
    EXPECT_FLOAT_EQ(node.Position().z, 2.0f);

    eng::Node& parent = MakeNode("Parent", {5, 5, 5});
    eng::Node& child = MakeNode("Child");
    child.SetParent(&parent, false);
    eng::Tweens::LocalMoveX(child, -1.0f, 0.1f);
    // The parent moves while its child does, which must not show in the child's local position.
    eng::Tweens::LocalMove(parent, {0, 0, 0}, 0.1f).SetEase(eng::EaseType::Linear);
    Frames(6);
    EXPECT_EQ(child.LocalPosition(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(parent.LocalPosition(), glm::vec3(0, 0, 0));
}

TEST_F(TweenTest, FirstStepIsTheFrameAfterCreationAndCallbacksRunInOrder) {
    std::vector<float> values;
    eng::Tweens::Float(0.0f, 1.0f, 0.1f, [&](float value) { values.push_back(value); })
        .SetEase(eng::EaseType::Linear)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnComplete(Note("complete"));
    EXPECT_TRUE(values.empty());
    Frames(8);
    ASSERT_EQ(values.size(), 6u);
    // A tenth of a second is six frames, and the first of them already counts: the first value is
    // one sixth, not zero.
    EXPECT_NEAR(values[0], 1.0f / 6.0f, 1e-5f);
    EXPECT_EQ(values[5], 1.0f);
    EXPECT_EQ(calls, (Strings{"start@1", "update@1", "update@2", "update@3", "update@4", "update@5",
                              "update@6", "complete@6"}));

    // Made during frame 9's updates: it first plays in frame 10.
    const Starter& starter = eng::SceneObject::Create("Starter").AddComponent<Starter>();
    // Eight frames have passed, so the starter's first update comes in frame 9, and its six frames
    // of play are 10 to 15.
    Frames(10);
    EXPECT_EQ(starter.playedFrames, (std::vector<int64_t>{10, 11, 12, 13, 14, 15}));
}

TEST_F(TweenTest, DelayWaitsBeforeTheStartValuesAreTaken) {
    eng::Node& node = MakeNode("Late", {1, 0, 0});
    eng::Tweens::MoveX(node, 3.0f, 0.1f)
        .SetDelay(0.05f)
        .SetEase(eng::EaseType::Linear)
        .OnStart(Note("start"));
    Frames(2);
    node.SetPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    Frames(1);
    // The delay of 0.05 seconds uses up three frames exactly. The tween starts in the third with
    // no time left over, so x is still at its start value of 2.
    EXPECT_EQ(calls, Strings{"start@3"});
    EXPECT_EQ(node.Position().x, 2.0f);
    Frames(3);
    // Three of the six frames from 2 to 3 give 2.5; a start taken at creation would have given 2
    // as the middle between 1 and 3.
    EXPECT_NEAR(node.Position().x, 2.5f, 1e-5f);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroWhileUnscaledDelayedCallsGoOn) {
    eng::Node& node = MakeNode("Frozen");
    const eng::Tween move = eng::Tweens::MoveY(node, 1.0f, 0.5f).OnStart(Note("move start"));
    eng::Tweens::DelayedCall(0.1f, Note("unscaled call"));
    // Delayed calls ignore the time scale unless the last argument is false, whereas tweens follow
    // it unless SetUpdate(true) is called.
    eng::Tweens::DelayedCall(0.1f, Note("scaled call"), false);
    eng::Tweens::Float(0.0f, 1.0f, 0.1f, [](float) {}).SetUpdate(true).OnComplete(Note("unscaled float"));
    eng::Time::SetTimeScale(0.0f);
    Frames(30);
    // The scaled tween does not even start: its OnStart waits for the first frame in which its
    // clock moves.
    EXPECT_EQ(calls, (Strings{"unscaled call@6", "unscaled float@6"}));
    EXPECT_EQ(node.Position().y, 0.0f);
    EXPECT_TRUE(move.IsActive());

    eng::Time::SetTimeScale(1.0f);
    Frames(30);
    // The 30 frozen frames count for nothing, so the scaled call still needs its full six frames
    // from 31 on and runs in frame 36.
    EXPECT_EQ(calls, (Strings{"unscaled call@6", "unscaled float@6", "move start@31", "scaled call@36"}));
    EXPECT_EQ(node.Position().y, 1.0f);
}

TEST_F(TweenTest, PauseHoldsATweenAndPlayGoesOnFromTheNextFrame) {
    eng::Node& node = MakeNode("Paused");
    eng::Tween move = eng::Tweens::MoveZ(node, 1.0f, 0.1f).SetEase(eng::EaseType::Linear);
    Frames(3);
    move.Pause();
    Frames(10);
    // Three of six frames were played, and the ten paused ones add nothing.
    EXPECT_NEAR(node.Position().z, 0.5f, 1e-5f);
    move.Play();
    // Play itself does not step the tween; the value changes in the next frame.
    EXPECT_NEAR(node.Position().z, 0.5f, 1e-5f);
    Frames(3);
    EXPECT_EQ(node.Position().z, 1.0f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, KillByIdStopsOnlyThatIdWithOrWithoutCompletion) {
    eng::Node& a = MakeNode("A");
    eng::Node& b = MakeNode("B");
    eng::Node& c = MakeNode("C");
    eng::Node& d = MakeNode("D");
    eng::Tweens::MoveX(a, 1.0f, 1.0f).SetId(7).OnComplete(Note("a"));
    eng::Tweens::MoveX(b, 1.0f, 1.0f).SetId(7).OnComplete(Note("b"));
    eng::Tweens::MoveX(c, 1.0f, 1.0f).SetId(8).OnComplete(Note("c"));
    eng::Tweens::MoveX(d, 1.0f, 1.0f).OnComplete(Note("d"));
    Frames(30);
    // Half way in time, not in distance: the default out-quad ease has covered about three
    // quarters by now.
    const float halfWay = a.Position().x;

    EXPECT_EQ(eng::Tweens::Kill(7), 2);
    // Killed tweens stop counting at once, before another frame has run.
    EXPECT_EQ(eng::Tweens::Kill(7), 0);
    Frames(1);
    // A further frame has passed, so equality shows that the plain kill left the node where it
    // was, neither moving on nor jumping to the target.
    EXPECT_EQ(a.Position().x, halfWay);
    EXPECT_EQ(b.Position().x, halfWay);
    EXPECT_GT(c.Position().x, halfWay);

    // With completion the node jumps to its target and OnComplete runs inside this call, in frame
    // 31.
    EXPECT_EQ(eng::Tweens::Kill(8, true), 1);
    EXPECT_EQ(c.Position().x, 1.0f);
    EXPECT_EQ(calls, Strings{"c@31"});
    Frames(40);
    // The tween without an id was touched by neither kill and ends after its 60 frames. The calls
    // of `a` and `b` never come.
    EXPECT_EQ(calls, (Strings{"c@31", "d@60"}));
}

TEST_F(TweenTest, KillWithCompletionBeforeTheStartRunsStartThenEnd) {
    eng::Node& node = MakeNode("Waiting", {4, 0, 0});
    std::vector<float> values;
    eng::Tween move =
        eng::Tweens::MoveX(node, 0.7f, 1.0f).SetDelay(5.0f).OnStart(Note("start")).OnComplete(Note("end"));
    eng::Tween value = eng::Tweens::Float(3.0f, 9.0f, 1.0f, [&](float v) { values.push_back(v); });
    Frames(1);
    // The move is still in its five-second delay. Completing it skips the wait but keeps the
    // order: OnStart, the target value, then OnComplete.
    move.Kill(true);
    value.Kill(true);
    EXPECT_EQ(node.Position().x, 0.7f);
    EXPECT_EQ(calls, (Strings{"start@1", "end@1"}));
    // The completed float tween passes its final value to the setter, so a caller's variable ends
    // on the target too.
    EXPECT_EQ(values.back(), 9.0f);
    move.Kill(true);  // already ended: nothing more
    EXPECT_EQ(calls.size(), 2u);
}

// The three tweens are caught in different states: playing, waiting in a delay and paused. The
// last two take no steps of their own at that moment, so the loss of their node must be noticed
// without one.
TEST_F(TweenTest, TweenOnADestroyedNodeStopsWithoutError) {
    eng::Node& running = MakeNode("Running");
    eng::Node& waiting = MakeNode("Waiting");
    eng::Node& paused = MakeNode("Paused");
    const eng::Tween first =
        eng::Tweens::LocalJump(running, {0, 0, 3}, 1.0f, 2, 1.0f).OnComplete(Note("first"));
    const eng::Tween second = eng::Tweens::MoveY(waiting, 1.0f, 0.5f).SetDelay(1.0f).OnStart(Note("second"));
    const eng::Tween third = eng::Tweens::LocalMove(paused, {1, 1, 1}, 0.5f).Pause();
    Frames(10);
    eng::Object::Destroy(running.Owner());
    eng::Object::Destroy(waiting.Owner());
    eng::Object::Destroy(paused.Owner());
    // The delayed tween would have ended in frame 90 at the latest, after 60 frames of delay and
    // 30 of play. Frame 100 is past that.
    Frames(90);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(third.IsActive());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
    EXPECT_EQ(ErrorsContaining(""), 0);
}

TEST_F(TweenTest, LinkedTweenStopsQuietlyWithItsOwner) {
    eng::SceneObject& owner = eng::SceneObject::Create("BrickStack");
    int touches = 0;  // stands for the owner's state, which must not be touched once it is gone
    eng::Tweens::DelayedCall(0.5f, [&] { ++touches; }).SetLink(owner);
    eng::Tweens::Float(0, 1, 0.5f, [&](float) { ++touches; }).SetLink(owner);
    Frames(5);
    // The five touches come from the float tween, one a frame; the delayed call is not due before
    // frame 30.
    EXPECT_EQ(touches, 5);
    // The owner is gone before the next frame begins, so not one more touch is allowed.
    eng::Object::DestroyImmediate(owner);
    Frames(60);
    EXPECT_EQ(touches, 5);
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
}

// A callback of a linked tween's own play that destroys the link: what that play would call
// next reaches into the destroyed object, so none of it runs.
enum class LinkGoneIn { Start, Value, Update, SequenceStep };

struct LinkGoneCase {
    const char* name;
    LinkGoneIn where;
    bool killedWithCompletion;  // at once, so that it plays through to its end within the kill
    Strings calls;
};

class LinkGoneMidPlayTest : public TweenTest, public ::testing::WithParamInterface<LinkGoneCase> {};

TEST_P(LinkGoneMidPlayTest, NothingAfterTheCallbackThatDestroyedTheLinkRuns) {
    const LinkGoneCase c = GetParam();
    const eng::Ref<eng::SceneObject> owner(eng::SceneObject::Create("Owner"));
    const auto callback = [&](LinkGoneIn here, std::string what) {
        return [&, here, what] {
            calls.push_back(what);
            if (here == c.where && owner)
                eng::Object::DestroyImmediate(*owner);
        };
    };
    const auto note = [&](std::string what) { return [&, what] { calls.push_back(what); }; };
    if (c.where == LinkGoneIn::SequenceStep) {
        eng::Tweens::NewSequence()
            .AppendCallback(callback(LinkGoneIn::SequenceStep, "step 1"))
            .AppendCallback(callback(LinkGoneIn::SequenceStep, "step 2"))
            .SetId(1)
            .SetLink(*owner)
            .OnComplete(note("sequence end"));
    } else {
        const std::function<void()> value = callback(LinkGoneIn::Value, "value");
        eng::Tweens::Float(0, 1, 0.01f, [value](float) { value(); })
            .SetId(1)
            .SetLink(*owner)
            .OnStart(callback(LinkGoneIn::Start, "start"))
            .OnUpdate(callback(LinkGoneIn::Update, "update"))
            .OnComplete(note("end"));
    }
    if (c.killedWithCompletion)
        eng::Tweens::Kill(1, true);
    Frames(5);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
    EXPECT_EQ(ErrorsContaining(""), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, LinkGoneMidPlayTest,
    ::testing::Values(LinkGoneCase{"Start", LinkGoneIn::Start, false, {"start"}},
                      LinkGoneCase{"Value", LinkGoneIn::Value, false, {"start", "value"}},
                      LinkGoneCase{"Update", LinkGoneIn::Update, false, {"start", "value", "update"}},
                      LinkGoneCase{"StartOfAKill", LinkGoneIn::Start, true, {"start"}},
                      LinkGoneCase{"UpdateOfAKill", LinkGoneIn::Update, true, {"start", "value", "update"}},
                      LinkGoneCase{"SequenceStep", LinkGoneIn::SequenceStep, false, {"step 1"}},
                      LinkGoneCase{"SequenceStepOfAKill", LinkGoneIn::SequenceStep, true, {"step 1"}}),
    [](const ::testing::TestParamInfo<LinkGoneCase>& test) { return std::string(test.param.name); });

// An exception in a callback costs that call alone: the move still reaches its target after a
// failed OnStart, and the float tween calls its setter again in the next frame and completes.
TEST_F(TweenTest, CallbackExceptionsAreLoggedAndPlayGoesOn) {
    eng::Node& node = MakeNode("Crate");
    int values = 0;
    eng::Tweens::Move(node, {1, 0, 0}, 0.1f).OnStart([] { throw std::runtime_error("bad start"); });
    eng::Tweens::Float(0, 1, 0.1f, [&](float) {
        ++values;
        throw std::runtime_error("bad value");
    }).OnComplete(Note("float done"));
    Frames(6);
    EXPECT_EQ(node.Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(values, 6);
    EXPECT_EQ(calls, Strings{"float done@6"});
    // The log names the place of the failure: the node and the kind of tween for a move, and just
    // the kind for a float tween, which has no node.
    EXPECT_EQ(ErrorsContaining("bad start (in Crate/Move.OnStart)"), 1);
    EXPECT_EQ(ErrorsContaining("bad value (in Float.Apply)"), 6);
}

TEST_F(TweenTest, TweensMadeOrKilledInsideCallbacksActCleanly) {
    std::vector<float> later;
    eng::Node& node = MakeNode("Victim");
    eng::Tween victim = eng::Tweens::MoveX(node, 1.0f, 1.0f).OnComplete(Note("victim"));
    eng::Tweens::DelayedCall(0.05f, [&] {
        // The victim is killed while the tweens of this frame are being played, so the kill and
        // the new tween both change the set of tweens in the middle of its round.
        victim.Kill();
        // Starts in the next frame, with none of this frame's time.
        eng::Tweens::Float(0, 1, 0.1f, [&](float v) { later.push_back(v); }).SetEase(eng::EaseType::Linear);
    });
    Frames(3);
    // The delayed call runs in frame 3. The tween it makes must not play in that same frame.
    EXPECT_TRUE(later.empty());
    EXPECT_FALSE(victim.IsActive());
    Frames(1);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_NEAR(later[0], 1.0f / 6.0f, 1e-5f);
    // The victim would have completed within this time, so an empty transcript shows it stayed
    // dead.
    Frames(60);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, SnappingRoundsAndACurveShapesTheTravel) {
    std::vector<float> snapped;
    eng::Tweens::Float(0, 10, 0.5f, [&](float v) { snapped.push_back(v); }).SetSnapping(true);
    std::vector<float> curved;
    // A curve that goes half way in the first half and stays there until the last key.
    const eng::AnimationCurve curve({{0, 0}, {1, 0.5f}, {2, 0.5f}});
    eng::Tweens::Float(0, 8, 0.5f, [&](float v) { curved.push_back(v); }).SetEase(curve);
    Frames(30);
    for (float value : snapped)
        EXPECT_EQ(value, std::round(value));
    EXPECT_EQ(snapped.back(), 10.0f);
    // Index 14 is the 15th of 30 frames, half way. The curve's keys span times 0 to 2, so it is
    // read at time 1, where it gives 0.5, and 0.5 * 8 = 4.
    EXPECT_NEAR(curved[14], 4.0f, 1e-4f);
    EXPECT_NEAR(curved.back(), 4.0f, 1e-4f);  // the curve ends at 0.5, and so does the tween
}

TEST_F(TweenTest, RotationShakeIsSeededBoundedFadesAndEndsOnItsStart) {
    const eng::ShakeSettings camera{.durationSeconds = 1.0f,
                                    .strengthDegrees = 3.5f,
                                    .vibrato = 20,
                                    .randomnessDegrees = 90,
                                    .fadeOut = true};
    const glm::quat start = eng::Rotation::AngleAxis(30, {0, 1, 0});
    // Plays one whole shake of 60 frames and returns the angle from the start rotation after each.
    // The seed is set before the shake is made, so its random swings are drawn from that seed.
    auto run = [&](uint32_t seed) {
        eng::Engine::Reset();
        eng::Random::InitState(seed);
        eng::Node& node = MakeNode("Camera");
        node.SetLocalRotation(start);
        eng::Tweens::ShakeRotation(node, camera).SetEase(eng::EaseType::Linear).SetId(2);
        std::vector<float> angles;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            angles.push_back(eng::Rotation::Angle(start, node.LocalRotation()));
        }
        // Compared exactly: repeated shakes would otherwise let the camera drift away from its
        // rotation.
        EXPECT_EQ(node.LocalRotation(), start);
        return angles;
    };
    const std::vector<float> angles = run(11);
    // The same seed has to repeat the shake to the last bit, because the vectors are compared with
    // ==.
    EXPECT_EQ(run(11), angles);
    EXPECT_NE(run(12), angles);
    float early = 0;  // the largest swing in the first quarter
    float late = 0;   // and in the last
    for (size_t i = 0; i < angles.size(); ++i) {
        // The extra one percent leaves room for rounding in the angle.
        EXPECT_LE(angles[i], 3.5f * 1.01f);
        if (i < 15)
            early = std::max(early, angles[i]);
        if (i >= 45)
            late = std::max(late, angles[i]);
    }
    EXPECT_GT(early, 2.0f);
    // After three quarters of the time a linear fade leaves at most a quarter of the strength,
    // 0.875 degrees here. The limit of 0.26 adds a little slack.
    EXPECT_LE(late, 3.5f * 0.26f);
}

TEST_F(TweenTest, EachShakeSwingHeadsBackWithinItsRandomness) {
    struct Row {
        float randomnessDegrees;
        float largestDot;  // of two successive swing axes: -1 straight back, 0 at a right angle
    };
    // Without randomness each swing goes straight back, a dot product of -1. With 90 degrees it
    // may turn up to a right angle from there, so the product stays at or below 0, plus slack for
    // rounding.
    const Row rows[] = {{0, -0.99f}, {90, 0.02f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.randomnessDegrees);
        eng::Engine::Reset();
        eng::Node& node = MakeNode("Camera");
        eng::Tweens::ShakeRotation(node, {.durationSeconds = 1.0f,
                                          .strengthDegrees = 3.5f,
                                          .vibrato = 20,
                                          .randomnessDegrees = row.randomnessDegrees,
                                          .fadeOut = false})
            .SetEase(eng::EaseType::Linear);
        glm::vec3 previous(0.0f);
        // 20 swings a second: every third frame stands on one.
        for (int swing = 1; swing < 20; ++swing) {
            Frames(3);
            const glm::quat rotation = node.LocalRotation();
            // The vector part of a unit quaternion is its axis times the sine of half the angle,
            // so normalizing it gives the axis. At rest it would be zero and have no direction,
            // which is why the shake does not fade and the loop stops before swing 20, where the
            // node is back at its start.
            const glm::vec3 axis = glm::normalize(glm::vec3(rotation.x, rotation.y, rotation.z));
            // The first swing has no earlier axis to be compared with.
            if (swing > 1) {
                EXPECT_LE(glm::dot(axis, previous), row.largestDot);
            }
            previous = axis;
        }
    }
}

TEST_F(TweenTest, ResetLeavesNoTweenBehind) {
    int runs = 0;
    eng::Node& node = MakeNode("Gone");
    const eng::Tween move = eng::Tweens::Move(node, {1, 1, 1}, 0.2f);
    const eng::Tween call = eng::Tweens::DelayedCall(0.1f, [&] { ++runs; });
    const eng::Sequence sequence = eng::Tweens::NewSequence().AppendInterval(0.1f);
    // The handles outlive the reset and have to report inactive instead of reaching for tweens
    // that are gone.
    eng::Engine::Reset();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
    // Five times the delay of the call, so a survivor would have run.
    Frames(30);
    EXPECT_EQ(runs, 0);
}

TEST_F(TweenTest, AnchorMoveEndsOnItsTargetAndStopsWithItsRectangle) {
    auto& rect = eng::SceneObject::Create("Diamond").AddComponent<eng::RectTransform>();
    rect.SetAnchoredPosition({320.5f, -41.3f});
    eng::UiTweens::AnchorMove(rect, {-12.7f, 88.1f}, 0.5f);
    Frames(30);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-12.7f, 88.1f));

    auto& other = eng::SceneObject::Create("Coin").AddComponent<eng::RectTransform>();
    const eng::Tween fly = eng::UiTweens::AnchorMove(other, {10, 10}, 0.5f).OnComplete(Note("fly"));
    Frames(5);
    // This destroys the rectangle component, not its scene object, and that alone has to end the
    // tween.
    eng::Object::Destroy(other);
    Frames(30);
    EXPECT_FALSE(fly.IsActive());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ErrorsContaining(""), 0);
}

using DelayedCallTest = TweenTest;

TEST_F(DelayedCallTest, RunsOnceAfterItsDelayAndCanBeCompletedEarly) {
    eng::Tweens::DelayedCall(0.1f, Note("brick added"));
    eng::Tweens::DelayedCall(1.0f, Note("block cleared")).SetId(4);
    // A delay of zero still waits for the next frame's step: the call runs in frame 1, not inside
    // DelayedCall.
    eng::Tweens::DelayedCall(0.0f, Note("at once"));
    Frames(5);
    EXPECT_EQ(calls, Strings{"at once@1"});
    Frames(1);
    EXPECT_EQ(calls, (Strings{"at once@1", "brick added@6"}));
    eng::Tweens::Kill(4, true);
    // The completed call was first due in frame 60. Running past that shows it does not run a
    // second time.
    Frames(120);
    EXPECT_EQ(calls, (Strings{"at once@1", "brick added@6", "block cleared@6"}));
}

TEST_F(DelayedCallTest, AnEndedCallsHandleNeverReachesTheCallsThatReuseItsStorage) {
    eng::Tween first = eng::Tweens::DelayedCall(0.0f, Note("first"));
    Frames(2);
    ASSERT_FALSE(first.IsActive());
    for (int i = 0; i < 8; ++i)
        eng::Tweens::DelayedCall(0.05f, Note("later"));
    first.Kill(true);
    first.SetDelay(5.0f).Pause();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(eng::Tweens::ActiveCount(), 8);
    Frames(10);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.starts_with("later@"); }),
              8);
    EXPECT_EQ(calls.front(), "first@1");
}

}  // namespace

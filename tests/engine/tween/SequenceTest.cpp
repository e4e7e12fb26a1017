/*
 * Checks that a sequence plays its tweens, intervals and callbacks one after another, handing the
 * time left in a frame to the next step. The tests count frames of a sixtieth of a second, so 0.1
 * seconds are six frames, and a new sequence takes its first step in the next frame. Killing a
 * sequence, or destroying a node that one of its steps moves, ends its remaining steps as well.
 * Most expectations are a transcript of callbacks with the frame each one ran in.
 */
#include "engine/tween/Sequence.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using SequenceTest = test::TweenFixture;
using Strings = test::TweenFixture::Strings;

// A cell of the merge grid: every move is a paused one-tween sequence put in a queue; the head
// plays, and its completion plays the next one.
class MoveQueue {
public:
    // The callbacks capture `this` and the node pointer, so both the queue and the node have to
    // outlive the moves.
    explicit MoveQueue(eng::Node& node) : _node(&node) {}

    // The sequence is paused before it is filled, so a move that has to wait cannot start by
    // itself. Play takes no step at once, which is why the completion callback can still be
    // attached after it.
    void Add(glm::vec3 target) {
        eng::Tween move =
            eng::Tweens::Move(*_node, target, 0.1f).SetEase(eng::EaseType::OutSine).OnStart([this] {
                starts.push_back({eng::Time::FrameCount(), _node->Position()});
            });
        eng::Sequence sequence = eng::Tweens::NewSequence().Pause().Append(move);
        // The queued copy and the local one stand for the same sequence: OnComplete is set on the
        // local one below and still runs when the queued one is played.
        _queue.push_back(sequence);
        // A size of one means nothing is ahead of this move. Otherwise the completion of the move
        // before it will play it.
        if (_queue.size() == 1)
            sequence.Play();
        sequence.OnComplete([this] { OnComplete(); });
    }

    struct Start {
        int64_t frame;
        glm::vec3 position;
    };
    std::vector<Start> starts;

private:
    void OnComplete() {
        // The finished sequence has to leave first, or the front would still be the one that has
        // just ended.
        _queue.pop_front();
        if (!_queue.empty())
            _queue.front().Play();
    }

    eng::Node* _node;
    std::deque<eng::Sequence> _queue;
};

TEST_F(SequenceTest, QueuedSequencesPlayOneAfterAnother) {
    eng::Node& cell = MakeNode("Cell");
    MoveQueue queue(cell);
    const glm::vec3 places[] = {{1, 0, 0}, {1, 0, 1.3f}, {-2.9f, 0, 0.7f}};
    for (const glm::vec3& place : places)
        queue.Add(place);
    // Three moves of 0.1 seconds take six frames each, 18 in all, with no idle frame between them.
    Frames(18);
    ASSERT_EQ(queue.starts.size(), 3u);
    // Each move starts where the one before it ended, in the frame after it ended.
    EXPECT_EQ(queue.starts[0].frame, 1);
    // The first move plays in frames 1 to 6, the second in 7 to 12 and the third in 13 to 18.
    EXPECT_EQ(queue.starts[1].frame, 7);
    EXPECT_EQ(queue.starts[2].frame, 13);
    EXPECT_EQ(queue.starts[0].position, glm::vec3(0, 0, 0));
    // Compared exactly, because an end that was off by rounding would be carried into the start of
    // the next move.
    EXPECT_EQ(queue.starts[1].position, places[0]);
    EXPECT_EQ(queue.starts[2].position, places[1]);
    EXPECT_EQ(cell.Position(), places[2]);
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, StepsFollowOnWithTheTimeLeftOver) {
    std::vector<float> first;
    std::vector<float> second;
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::Float(0, 1, 0.125f, [&](float v) { first.push_back(v); })
                    .SetEase(eng::EaseType::Linear))
        .AppendCallback(Note("callback"))
        .AppendInterval(0.05f)
        .Append(eng::Tweens::Float(0, 1, 0.1f, [&](float v) { second.push_back(v); })
                    .SetEase(eng::EaseType::Linear)
                    .OnStart(Note("second start")))
        .OnStart(Note("start"))
        .OnComplete(Note("end"));
    Frames(30);
    // 7.5 frames, then the callback at once; the interval takes the half frame left and 2.5 more;
    // the second tween starts with the half frame left over from the interval.
    EXPECT_EQ(calls, (Strings{"start@1", "callback@8", "second start@11", "end@17"}));
    // The 7.5 frames touch frames 1 to 8, which makes eight values.
    ASSERT_EQ(first.size(), 8u);
    // The second tween runs from frame time 10.5 to 16.5 and so steps in frames 11 to 17, seven
    // times.
    ASSERT_EQ(second.size(), 7u);
    // Half a frame out of six is a twelfth of the way.
    EXPECT_NEAR(second[0], 1.0f / 12.0f, 1e-4f);
    EXPECT_EQ(second.back(), 1.0f);
}

TEST_F(SequenceTest, KillStopsOrCompletesWhatIsLeft) {
    struct Row {
        bool complete;
        Strings calls;
        glm::vec3 second;
    };
    // A plain kill runs no callback and moves nothing further. A kill with completion plays the
    // rest in order within the current frame: the first tween ends, the second starts and ends on
    // its target, then the callback and the sequence's own end follow.
    const Row rows[] = {
        {false, {}, {0, 0, 0}},
        {true, {"first end@3", "second start@3", "second end@3", "callback@3", "end@3"}, {0, 2, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.complete);
        // Reset also starts the frame count again; the second row expects frame 3 although the
        // first row has already played 93 frames.
        eng::Engine::Reset();
        calls.clear();
        eng::Node& a = MakeNode("A");
        eng::Node& b = MakeNode("B");
        const eng::Tween first = eng::Tweens::MoveX(a, 1.0f, 0.5f).OnComplete(Note("first end"));
        const eng::Tween second =
            eng::Tweens::MoveY(b, 2.0f, 0.5f).OnStart(Note("second start")).OnComplete(Note("second end"));
        eng::Sequence sequence = eng::Tweens::NewSequence()
                                     .Append(first)
                                     .Append(second)
                                     .AppendCallback(Note("callback"))
                                     .OnComplete(Note("end"));
        Frames(3);
        sequence.Kill(row.complete);
        EXPECT_FALSE(second.IsActive());  // at once, not only when the sequence is let go
        // The whole sequence would have lasted 60 frames, so 90 give anything left running the
        // time to show itself.
        Frames(90);
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(b.Position(), row.second);
        EXPECT_FALSE(first.IsActive());
        EXPECT_FALSE(second.IsActive());
        EXPECT_FALSE(sequence.IsActive());
    }
}

TEST_F(SequenceTest, KillByIdReachesIntoSequences) {
    eng::Node& node = MakeNode("Cell");
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::MoveX(node, 5.0f, 1.0f).SetId(3).OnComplete(Note("skipped")))
        .Append(eng::Tweens::MoveZ(node, 1.0f, 0.1f).OnStart(Note("next")))
        .OnComplete(Note("end"));
    Frames(2);
    // The count is of the killed step, not of the sequence around it. The sequence goes on with
    // the next step in frame 3, and its six frames end in frame 8.
    EXPECT_EQ(eng::Tweens::Kill(3), 1);
    Frames(10);
    EXPECT_EQ(calls, (Strings{"next@3", "end@8"}));
    // The killed step had two of its 60 frames, and it is neither brought to its end nor does it
    // run its own OnComplete.
    EXPECT_LT(node.Position().x, 1.0f);
}

// Covers a sequence destroyed in mid-step, one that is paused and one that moves no node. The
// first must end as a whole: its second step would move a bystander that is still alive.
TEST_F(SequenceTest, SequenceOnADestroyedNodeStopsQuietly) {
    eng::Node& playing = MakeNode("Playing");
    eng::Node& bystander = MakeNode("Bystander");
    eng::Node& queued = MakeNode("Queued");
    const eng::Sequence first = eng::Tweens::NewSequence()
                                    .Append(eng::Tweens::Move(playing, {1, 1, 1}, 0.5f))
                                    .Append(eng::Tweens::Move(bystander, {2, 2, 2}, 0.5f))
                                    .OnComplete(Note("first end"));
    const eng::Sequence second = eng::Tweens::NewSequence()
                                     .Pause()
                                     .Append(eng::Tweens::Move(queued, {1, 1, 1}, 0.1f))
                                     .OnComplete(Note("second end"));
    eng::SceneObject& cell = eng::SceneObject::Create("Cell");
    // An interval and a callback have no node to watch, so the link is what ties this sequence to
    // the cell's life.
    const eng::Sequence linked =
        eng::Tweens::NewSequence().AppendInterval(0.5f).AppendCallback(Note("linked call")).SetLink(cell);
    Frames(5);
    eng::Object::Destroy(playing.Owner());
    eng::Object::Destroy(queued.Owner());
    eng::Object::Destroy(cell);
    // Long enough for the first sequence's 60 frames, had it gone on to the bystander.
    Frames(90);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(bystander.Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
    EXPECT_EQ(ErrorsContaining(""), 0);
}

TEST_F(SequenceTest, SequenceClockDrivesItsStepsAtTimeScaleZero) {
    eng::Node& scaledNode = MakeNode("Scaled");
    eng::Node& unscaledNode = MakeNode("Unscaled");
    // The step's own setting does not count inside a sequence: the sequence's clock does.
    eng::Tweens::NewSequence().Append(eng::Tweens::MoveX(scaledNode, 1.0f, 0.1f).SetUpdate(true));
    eng::Tweens::NewSequence().Append(eng::Tweens::MoveX(unscaledNode, 1.0f, 0.1f)).SetUpdate(true);
    eng::Time::SetTimeScale(0.0f);
    // Ten frames are more than the six a move needs, so a scaled node still at 0 was held by its
    // clock and not by a lack of time.
    Frames(10);
    EXPECT_EQ(scaledNode.Position().x, 0.0f);
    EXPECT_EQ(unscaledNode.Position().x, 1.0f);
}

}  // namespace

/*
 * Steps countdown timers frame by frame in a headless engine and checks when they end, what value
 * they hold and that each is lowered once per frame. Most tests get their scene from MakeTimer,
 * which also records the frame of each end in _endFrames; the tests for destroyed timers and for
 * the label build their own. Control then alternates between calls on the timer and Frames(n),
 * since the countdown moves only as frames pass. At 60 frames per second a value of 1.0 lasts
 * about 60 frames, give or take one for rounding.
 */
#include "game/flow/Timer.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/TimerManager.h"
#include "game/flow/TimerText.h"
#include "tests/support/HeadlessTest.h"

namespace {

using Timer = game::Scripts::BaseGameSystemRelatedScripts::Timer::Timer;

class TimerTest : public test::HeadlessTest {
protected:
    // A scene with a timer manager and one timer of these settings; every end is recorded with
    // its frame.
    eng::Ref<Timer> MakeTimer(game::TimerVariables settings) {
        // The settings go in while the scene is still being built, because a timer that starts by
        // itself is already running when LoadScene returns. The end listener is added after the
        // load, so it sees only ends from later frames.
        eng::Ref<Timer> timer;
        LoadScene([&](eng::Scene& scene) {
            scene.CreateObject("TimerManager").AddComponent<game::TimerManager>();
            timer = scene.CreateObject("Timer").AddComponent<Timer>();
            timer->SetTimerVariables(settings);
        });
        timer->onTimerEnded.Add([this] { _endFrames.push_back(eng::Time::FrameCount()); });
        return timer;
    }

    std::vector<int64_t> _endFrames;
};

TEST_F(TimerTest, AOneShotTimerEndsOnceInTheFrameItReachesZeroAndIsNotUpdatedAfter) {
    const eng::Ref<Timer> timer = MakeTimer({.timerValue = 3.0f});
    EXPECT_TRUE(timer->IsRunning());
    float lastPositive = timer->TimerValue();
    // The limit of 400 frames stops a timer that never ends from hanging the test; the size check
    // below then fails. On a normal exit lastPositive holds the value from just before the ending
    // frame.
    while (_endFrames.empty() && eng::Time::FrameCount() < 400) {
        lastPositive = timer->TimerValue();
        Frames(1);
    }
    ASSERT_EQ(_endFrames.size(), 1u);
    // 3 s at 60 frames per second, give or take the rounding of the frame time.
    EXPECT_NEAR(static_cast<double>(_endFrames[0]), 180.0, 1.0);
    EXPECT_GT(lastPositive, 0.0f);
    const float final = timer->TimerValue();
    EXPECT_LE(final, 0.0f);

    Frames(120);
    EXPECT_EQ(_endFrames.size(), 1u);
    EXPECT_EQ(timer->TimerValue(), final);
    EXPECT_TRUE(timer->IsRunning());  // an ended one-shot still reads as running
}

TEST_F(TimerTest, ARepeatingTimerRestartsAtItsExactValueWithoutDriftAndStaysRegisteredOnce) {
    const eng::Ref<Timer> timer = MakeTimer({.timerValue = 2.0f, .isRepeating = true});
    std::vector<float> valuesAfterEnd;
    timer->onTimerEnded.Add([&] { valuesAfterEnd.push_back(-1.0f); });
    // Two seconds take 120 or 121 frames, so 484 frames have room for four ends even at 121, while
    // a fifth needs at least 600.
    for (int frame = 0; frame < 4 * 121; ++frame) {
        const size_t ends = _endFrames.size();
        Frames(1);
        // The listener pushed -1 during this frame. It is replaced by the value read once the
        // frame is over, when the restart has been done.
        if (_endFrames.size() > ends)
            valuesAfterEnd.back() = timer->TimerValue();
    }
    ASSERT_EQ(_endFrames.size(), 4u);
    // Every cycle repeats the same subtractions from exactly 2.0, so the periods can be compared
    // without a tolerance. Carrying over the small negative rest would make them drift.
    const int64_t period = _endFrames[0];
    for (size_t i = 1; i < _endFrames.size(); ++i)
        EXPECT_EQ(_endFrames[i] - _endFrames[i - 1], period);
    for (const float value : valuesAfterEnd)
        EXPECT_EQ(value, 2.0f);

    const float before = timer->TimerValue();
    Frames(1);
    EXPECT_NEAR(before - timer->TimerValue(), eng::Time::DeltaTime(), 1e-5);  // lowered once per frame
}

TEST_F(TimerTest, NothingMovesAtTimeScaleZero) {
    const eng::Ref<Timer> timer = MakeTimer({.timerValue = 0.5f});
    // Ten frames take 0.5 down to about 0.33. The last 30 frames therefore cover the 20 or so
    // still needed, but only if the frozen 120 took nothing.
    Frames(10);
    const float frozenAt = timer->TimerValue();
    eng::Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(timer->TimerValue(), frozenAt);
    EXPECT_TRUE(_endFrames.empty());
    eng::Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_EQ(_endFrames.size(), 1u);
}

TEST_F(TimerTest, AListenerThatRestartsItsOneShotKeepsItRegisteredOnce) {
    const eng::Ref<Timer> timer = MakeTimer({.timerValue = 1.0f});
    timer->onTimerEnded.Add([&] { timer->RestartTimer(); });
    // At 60 or 61 frames a cycle, 193 frames hold three ends, and a fourth needs at least 240. A
    // second registration would lower the value twice per frame and bring more ends.
    Frames(61 * 3 + 10);
    EXPECT_EQ(_endFrames.size(), 3u);
    const float before = timer->TimerValue();
    Frames(1);
    EXPECT_NEAR(before - timer->TimerValue(), eng::Time::DeltaTime(), 1e-5);
}

TEST_F(TimerTest, ATimerWaitingForAManualStartStaysPutAndAPauseBlocksStarts) {
    const eng::Ref<Timer> timer = MakeTimer({.timerValue = 5.0f, .restartManually = true});
    Frames(30);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->TimerValue(), 0.0f);  // never started: the value was never set

    timer->RestartTimer();
    Frames(60);
    const float remaining = timer->TimerValue();
    EXPECT_NEAR(remaining, 4.0f, 0.001f);

    timer->PausePlayTimer(true);
    EXPECT_EQ(InfosContaining("<b><color=red>IS PAUSED : True</color></b>"), 1);
    // Neither call may start the timer or reset its value to 5 while the pause is on.
    timer->RestartTimer();
    timer->StartTimer();
    Frames(60);
    EXPECT_EQ(timer->TimerValue(), remaining);
    EXPECT_FALSE(timer->IsRunning());

    // Lifting the pause is enough to go on from the old value; no start call follows, yet the next
    // frame lowers it.
    timer->PausePlayTimer(false);
    EXPECT_EQ(InfosContaining("IS PAUSED : False"), 1);
    EXPECT_EQ(timer->TimerValue(), remaining);
    Frames(1);
    EXPECT_LT(timer->TimerValue(), remaining);
}

TEST_F(TimerTest, StartValuesChangeOnlyForTheNextStart) {
    const eng::Ref<Timer> timer = MakeTimer({.timerValue = 30.0f, .restartManually = true});
    // A first argument above zero is taken as the new start value; otherwise a positive second one
    // is a percentage, here 50% of 30 = 15. With neither positive the value stays.
    timer->UpdateTimerValue(0.0f, 50.0f);
    EXPECT_EQ(timer->CurrentTimerValue(), 15.0f);
    timer->UpdateTimerValue(-1.0f, 0.0f);
    EXPECT_EQ(timer->CurrentTimerValue(), 15.0f);
    timer->UpdateTimerValue(12.0f, 50.0f);
    EXPECT_EQ(timer->CurrentTimerValue(), 12.0f);
    timer->UpdateInitialValue(99.0f);
    EXPECT_EQ(timer->InitialTimerValue(), 30.0f);
    timer->ResetToInitialValue();
    EXPECT_EQ(timer->CurrentTimerValue(), 30.0f);
    EXPECT_EQ(timer->TimerValue(), 0.0f);
}

TEST_F(TimerTest, ChangesOfATenThousandthOrLessAreIgnored) {
    const eng::Ref<Timer> timer = MakeTimer({.timerValue = 10.0f, .restartManually = true});
    timer->SetTimerValue(10.0f);
    timer->SetTimerValue(10.00005f);
    EXPECT_EQ(timer->TimerValue(), 10.0f);
    timer->SetTimerValue(10.001f);
    EXPECT_EQ(timer->TimerValue(), 10.001f);
    timer->SetTimerValue(0.00005f);  // close enough to 0 to end, but not to 10.001
    EXPECT_EQ(_endFrames.size(), 0u);
    // The ignored change also skips the check for an end. The later step to -0.5 is large enough
    // to be stored, and so ends the timer.
    timer->SetTimerValue(0.0f);
    EXPECT_EQ(_endFrames.size(), 0u);  // 0.00005 to 0 is no change
    timer->SetTimerValue(-0.5f);
    EXPECT_EQ(_endFrames.size(), 1u);
}

TEST_F(TimerTest, DestroyedTimersAreDroppedWithoutStoppingTheOthers) {
    eng::Ref<Timer> dead;
    eng::Ref<Timer> live;
    eng::Ref<Timer> stopped;
    LoadScene([&](eng::Scene& scene) {
        scene.CreateObject("TimerManager").AddComponent<game::TimerManager>();
        // The order matters: the timer destroyed below is registered ahead of the other two, so
        // work on the list has to get past it.
        for (eng::Ref<Timer>* timer : {&dead, &live, &stopped}) {
            *timer = scene.CreateObject("Timer").AddComponent<Timer>();
            (*timer)->SetTimerVariables({.timerValue = 0.5f});
        }
    });
    int liveEnds = 0;
    live->onTimerEnded.Add([&] { ++liveEnds; });
    Frames(1);
    eng::Object::DestroyImmediate(dead->GetSceneObject());
    ASSERT_FALSE(dead);
    stopped->StopTimer();  // a removal that meets the dead registration first
    const float stoppedAt = stopped->TimerValue();
    Frames(40);
    EXPECT_EQ(liveEnds, 1);
    EXPECT_EQ(stopped->TimerValue(), stoppedAt);
    EXPECT_EQ(ErrorsContaining(""), 0);
}

TEST_F(TimerTest, TheLabelShowsWholeSecondsTruncatedTowardZero) {
    eng::Ref<Timer> timer;
    eng::Ref<eng::Text> label;
    LoadScene([&](eng::Scene& scene) {
        // With no manager in the scene and a manual start, the value changes only through
        // SetTimerValue.
        timer = scene.CreateObject("Timer").AddComponent<Timer>();
        timer->SetTimerVariables({.timerValue = 1.0f, .restartManually = true});
        eng::SceneObject& text = scene.CreateObject("Label");
        label = text.AddComponent<eng::Text>();
        game::TimerText& timerText = text.AddComponent<game::TimerText>();
        timerText.SetTimer(timer);
        timerText.SetTimerLabel(label);
    });
    // Rounding would show 60 for 59.7, and flooring would show -2 for -1.5. For -0.6 the text must
    // be a plain 0 without a minus sign.
    for (const auto& [value, shown] :
         {std::pair{59.7f, "59"}, std::pair{0.4f, "0"}, std::pair{-0.6f, "0"}, std::pair{-1.5f, "-1"}}) {
        timer->SetTimerValue(value);
        Frames(1);
        EXPECT_EQ(label->GetText(), shown) << value;
    }
}

}  // namespace

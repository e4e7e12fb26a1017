/*
 * Drives coroutines on a component and checks when they step, wait and end. StartRoutine runs a
 * routine to its first suspension, and each later frame resumes it if its wait is over. Counter's
 * fields record how far the bodies got, so tests compare counts after a known number of frames.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessTest.h"

namespace {

class Counter : public eng::Component {
public:
    int steps = 0;
    int waits = 0;

    eng::Routine EveryFrame() {
        // The loop has no exit of its own, so only the engine can end this routine.
        while (true) {
            ++steps;
            co_await eng::NextFrame{};
        }
    }
    eng::Routine Wait(float seconds) {
        co_await eng::WaitSeconds{seconds};
        ++waits;
    }
    eng::Routine WaitUnscaled(float seconds) {
        co_await eng::WaitSecondsUnscaled{seconds};
        ++waits;
    }
    eng::Routine StopsItself() {
        ++steps;
        co_await eng::NextFrame{};
        StopAllRoutines();
        ++steps;  // still runs to the next suspension point, then the routine is gone
        co_await eng::NextFrame{};
        ++steps;
    }
    eng::Routine Throws() {
        // Suspending first makes the exception surface while a frame resumes the routine, not
        // inside StartRoutine.
        co_await eng::NextFrame{};
        throw std::runtime_error("bad step");
    }
};

using RoutineTest = test::HeadlessTest;

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOnePerFrame) {
    auto& counter = eng::SceneObject::Create("C").AddComponent<Counter>();
    counter.StartRoutine(counter.EveryFrame());
    EXPECT_EQ(counter.steps, 1);
    Frames(3);
    // One step at the start plus one for each of three frames.
    EXPECT_EQ(counter.steps, 4);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    eng::SceneObject& object = eng::SceneObject::Create("C");
    auto& counter = object.AddComponent<Counter>();
    counter.StartRoutine(counter.EveryFrame());
    object.SetActive(false);
    object.SetActive(true);
    Frames(3);
    // Deactivation ended the routine for good: activating the object again does not resume it, so
    // only the step from the start counts.
    EXPECT_EQ(counter.steps, 1);

    counter.StartRoutine(counter.EveryFrame());
    counter.SetEnabled(false);  // disabling the component alone keeps it running
    Frames(1);
    // The count was 1; the new start adds one and the single frame another.
    EXPECT_EQ(counter.steps, 3);
    eng::Object::Destroy(object);
    Frames(2);
    EXPECT_EQ(ErrorsContaining(""), 0);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    eng::SceneObject& object = eng::SceneObject::Create("Off");
    auto& counter = object.AddComponent<Counter>();
    object.SetActive(false);
    // Calling EveryFrame only creates the routine. Its body waits for StartRoutine, so a refusal
    // leaves steps at 0.
    EXPECT_FALSE(counter.StartRoutine(counter.EveryFrame()));
    EXPECT_EQ(counter.steps, 0);
    EXPECT_EQ(ErrorsContaining("inactive"), 1);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroUnscaledOnesDoNot) {
    auto& counter = eng::SceneObject::Create("C").AddComponent<Counter>();
    eng::Time::SetTimeScale(0);
    counter.StartRoutine(counter.Wait(0.1f));
    counter.StartRoutine(counter.WaitUnscaled(0.1f));
    Frames(5);
    EXPECT_EQ(counter.waits, 0);
    Frames(1);  // 6 frames = 0.1 s unscaled
    EXPECT_EQ(counter.waits, 1);
    // The scaled wait has gained nothing in 66 frames. Once the scale is 1 again it still needs
    // its full 0.1 s, which is 6 frames.
    Frames(60);
    EXPECT_EQ(counter.waits, 1);
    eng::Time::SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(counter.waits, 2);
}

TEST_F(RoutineTest, StoppingFromInsideAndThrowingEndTheRoutine) {
    auto& counter = eng::SceneObject::Create("C").AddComponent<Counter>();
    auto& other = eng::SceneObject::Create("C").AddComponent<Counter>();
    counter.StartRoutine(counter.StopsItself());
    other.StartRoutine(other.Throws());
    Frames(4);
    // One step ran at the start and one after the first resume; the third increment is never
    // reached.
    EXPECT_EQ(counter.steps, 2);
    EXPECT_EQ(ErrorsContaining("runtime_error: bad step (in C/Counter.routine)"), 1);
}

}  // namespace

#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/detail/EngineContext.h"

namespace eng {
namespace {

struct Clock {
    double delta = 0;
    double unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    int64_t frameCount = 0;
    float timeScale = 1;
    bool inFixedStep = false;
    int targetFrameRate = -1;
};

Clock& State() {
    return EngineContext::Run<Clock>();
}

}  // namespace

float Time::DeltaTime() {
    const Clock& clock = State();
    return clock.inFixedStep ? FIXED_DELTA_SECONDS : static_cast<float>(clock.delta);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(State().unscaledDelta);
}
float Time::Seconds() {
    return static_cast<float>(SecondsPrecise());
}
float Time::UnscaledSeconds() {
    return static_cast<float>(State().unscaledTime);
}
double Time::SecondsPrecise() {
    const Clock& clock = State();
    return clock.inFixedStep ? clock.fixedTime : clock.time;
}
double Time::UnscaledSecondsPrecise() {
    return State().unscaledTime;
}
float Time::FixedSeconds() {
    return static_cast<float>(State().fixedTime);
}
int64_t Time::FrameCount() {
    return State().frameCount;
}
float Time::TimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // The order of the arguments matters: a NaN scale fails the comparison and also gives 0.
    State().timeScale = std::max(0.0f, scale);
}
bool Time::InFixedStep() {
    return State().inFixedStep;
}
int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

void Time::BeginFrame(double unscaledDeltaSeconds) {
    Clock& clock = State();
    clock.unscaledDelta = unscaledDeltaSeconds;
    clock.unscaledTime += unscaledDeltaSeconds;
    // The cap comes before the scale: a 2-second stall at scale 2 gives 1/3 * 2, about 0.67, while
    // unscaledDelta keeps the full 2.
    clock.delta = std::min<double>(unscaledDeltaSeconds, MAXIMUM_DELTA_SECONDS) * clock.timeScale;
    clock.time += clock.delta;
    ++clock.frameCount;
}

void Time::SetFixedStep(bool inFixedStep, double fixedTime) {
    Clock& clock = State();
    clock.inFixedStep = inFixedStep;
    // Stored when a step ends as well, since FixedSeconds reads it between steps too.
    clock.fixedTime = fixedTime;
}

}  // namespace eng

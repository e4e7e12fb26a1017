#include "engine/core/Time.h"

#include <algorithm>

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

Clock s_clock;

}  // namespace

float Time::DeltaTime() {
    return s_clock.inFixedStep ? FIXED_DELTA_SECONDS : static_cast<float>(s_clock.delta);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(s_clock.unscaledDelta);
}
float Time::Seconds() {
    return static_cast<float>(s_clock.inFixedStep ? s_clock.fixedTime : s_clock.time);
}
float Time::UnscaledSeconds() {
    return static_cast<float>(s_clock.unscaledTime);
}
double Time::SecondsPrecise() {
    return s_clock.inFixedStep ? s_clock.fixedTime : s_clock.time;
}
double Time::UnscaledSecondsPrecise() {
    return s_clock.unscaledTime;
}
float Time::FixedSeconds() {
    return static_cast<float>(s_clock.fixedTime);
}
int64_t Time::FrameCount() {
    return s_clock.frameCount;
}
float Time::TimeScale() {
    return s_clock.timeScale;
}
void Time::SetTimeScale(float scale) {
    s_clock.timeScale = std::max(0.0f, scale);
}
bool Time::InFixedStep() {
    return s_clock.inFixedStep;
}
int Time::TargetFrameRate() {
    return s_clock.targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    s_clock.targetFrameRate = framesPerSecond;
}

void Time::Reset() {
    s_clock = Clock{};
}

void Time::BeginFrame(double unscaledDeltaSeconds) {
    s_clock.unscaledDelta = unscaledDeltaSeconds;
    s_clock.unscaledTime += unscaledDeltaSeconds;
    s_clock.delta = std::min<double>(unscaledDeltaSeconds, MAXIMUM_DELTA_SECONDS) * s_clock.timeScale;
    s_clock.time += s_clock.delta;
    ++s_clock.frameCount;
}

void Time::SetFixedStep(bool inFixedStep, double fixedTime) {
    s_clock.inFixedStep = inFixedStep;
    s_clock.fixedTime = fixedTime;
}

}  // namespace eng

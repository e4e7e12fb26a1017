#pragma once

#include <cstdint>

namespace eng {

// The frame clock. Scaled values follow the time scale (0 freezes them); unscaled ones do
// not. Inside a fixed step, DeltaTime is the fixed step.
class Time {
public:
    static constexpr float FIXED_DELTA_SECONDS = 0.02f;
    // The longest scaled frame time; a long stall is not replayed as many physics steps.
    static constexpr float MAXIMUM_DELTA_SECONDS = 1.0f / 3.0f;
    // Clocks are sums of frame times; waits compared with them allow this much, so a 0.1 s
    // wait at 60 frames per second does not slip a frame through rounding.
    static constexpr double CLOCK_EPSILON_SECONDS = 1e-6;

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return FIXED_DELTA_SECONDS; }
    static float Seconds();          // scaled time since the run began ("time")
    static float UnscaledSeconds();  // unscaled time since the run began
    static double SecondsPrecise();
    static double UnscaledSecondsPrecise();
    static float FixedSeconds();  // scaled time of the current/last fixed step
    static int64_t FrameCount();
    static float TimeScale();
    // Global; survives scene loads. Negative values are treated as 0.
    static void SetTimeScale(float scale);
    static bool InFixedStep();

    // Frames per second the windowed loop aims at; -1 means as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

private:
    friend class Engine;
    static void BeginFrame(double unscaledDeltaSeconds);
    static void SetFixedStep(bool inFixedStep, double fixedTime);
};

}  // namespace eng

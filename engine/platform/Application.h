#pragma once

#include "engine/platform/RuntimePlatform.h"

namespace eng {

// The running application: its platform, its pause and focus state, quitting and the target
// frame rate. The program's loop reports the window's events here; tests do the same to play
// a trip to the background. Engine::Reset returns it to running, focused, on the build's platform.
class Application {
public:
    // The build's desktop platform unless SetPlatform chose another.
    static RuntimePlatform Platform();
    // Pretends to run on `platform` (tests and the autopilot use phone platforms).
    static void SetPlatform(RuntimePlatform platform);

    // The same value as Time::TargetFrameRate; -1 means as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Asks the program's loop to end after the current frame; QuitRequested tells it.
    static void Quit();
    static bool QuitRequested();
    // Sends OnApplicationQuit to every running component; the loop calls it once, on the way out.
    static void SendQuit();

    static bool IsPaused();
    // Sends OnApplicationPause(paused) to every running component when the state changes.
    static void Pause(bool paused);
    static bool IsFocused();
    // Sends OnApplicationFocus(focused) to every running component when the state changes.
    static void Focus(bool focused);
};

}  // namespace eng

#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/IInputSource.h"
#include "engine/platform/Screen.h"

namespace eng {
class OutputFile;
}

namespace backend {

// How long one windowed frame took, for benchmarks.
struct FrameTiming {
    double frameSeconds = 0.0;   // the whole frame, from one frame's start to the next
    double engineSeconds = 0.0;  // our side: the engine's step with the draw calls it issues
    double drawSeconds = 0.0;    // of which issuing the draw calls
};

struct WindowedSettings {
    std::string title = "stairclash";
    glm::ivec2 sizePoints{540, 960};        // portrait phone by default
    eng::OutputFile* screenshot = nullptr;  // written and closed after the last frame; null for none
    int frames = 0;                         // frames to run before quitting; 0 runs until closed
    // A desktop window has no notch or system bars: the safe area it reports is the whole window
    // unless these stand in for a phone's, in pixels of the drawable area.
    eng::ScreenInsets safeAreaInsets;
    // Steps of 1/60 s instead of the real clock, so a run plays exactly like a headless one.
    bool fixedStep = false;
    // Waits for the driver to finish each frame, so timings include the rasteriser's work.
    bool finishEachFrame = false;
    std::function<void(const FrameTiming&)> onFrame;  // called after every frame; may be empty
    // Called once the last frame is played, before the window closes; may be empty. In the
    // browser Run returns before the first frame (the page's loop plays them), so what ends a
    // run goes here, and what the callbacks use must outlive the call.
    std::function<void()> onQuit;
    // Makes the input source in place of the window's mouse, touch and keys (a script, the
    // autopilot); empty for the window's own.
    std::function<std::unique_ptr<eng::IInputSource>()> makeInput;
};

// Runs the engine's frame loop in a window: SDL input, sound and controller rumble go to the
// engine, the scene and UI are drawn each frame, F11 toggles full screen (the game reads the other keys), and
// losing focus pauses the game behind an overlay (and sends the application pause) until focus returns. The
// caller has reset the engine; `startScene` loads the first scene once the window stands.
class WindowedGame {
public:
    // Returns the program's exit status when the window closes (in the browser at once: the
    // page's loop plays the frames); throws std::runtime_error when no window can be opened or the
    // screenshot cannot be written.
    static int Run(const WindowedSettings& settings, const std::function<void()>& startScene);
    // True when a display can be reached (SDL's video starts).
    static bool DisplayAvailable();
};

}  // namespace backend

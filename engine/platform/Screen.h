#pragma once

namespace eng {

// The size of the screen (the window's drawable area, or the headless stand-in), in pixels.
// Screen positions have their origin at the bottom left, y up.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1080;  // a portrait phone
    static constexpr int DEFAULT_HEIGHT = 1920;

    static int Width();
    static int Height();
    static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
    // Set by the window when it opens or resizes, and by tests.
    static void SetSize(int width, int height);
};

}  // namespace eng

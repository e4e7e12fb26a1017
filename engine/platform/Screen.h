#pragma once

namespace eng {

// How far in from each edge of the screen the area free of notches, rounded corners and system
// bars begins, in pixels.
struct ScreenInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const ScreenInsets&) const = default;
};

// The size of the screen (the window's drawable area, or the headless stand-in), in pixels.
// Screen positions have their origin at the bottom left, y up.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1080;   // pixels: a portrait phone
    static constexpr int DEFAULT_HEIGHT = 1920;  // pixels

    static int Width();
    static int Height();
    static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
    // Set by the window when it opens or resizes, and by tests.
    static void SetSize(int width, int height);

    // The safe area's insets: none on a desktop window, the device's on a phone or in a browser.
    // Never more than the screen: insets that would meet are cut back to leave one pixel between.
    static ScreenInsets SafeAreaInsets();
    // Set by the platform layer whenever the device reports new insets (rotation, a browser
    // toolbar), and by tests. Negative insets count as none.
    static void SetSafeAreaInsets(ScreenInsets insets);
};

}  // namespace eng

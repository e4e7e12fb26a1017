#pragma once

namespace eng {
class Node;
}

namespace game {

class CalculateDeltaMouse;

// The follow step shared by the drag schemes: a value moved towards the drag's target,
// value + mouseDamp × (pixels / screen width), by the fraction frame time × lerpMultiplier
// limited to [0, 1], so it never passes the target however long the frame.
class DragBlend {
public:
    struct Settings {
        float screenWidth = 0.0f;     // pixels
        float mouseDamp = 0.0f;       // units of the value per full screen width of pointer travel
        float lerpMultiplier = 0.0f;  // blend factor per second of frame time
    };

    static float Step(float value, float deltaPixels, const Settings& settings);
    // Steps the node's world x with the tracker's x delta, limits it to ±clampMaxVal, then
    // restarts the tracker so the next frame moves by its own travel only.
    static void MoveSideways(eng::Node& node, CalculateDeltaMouse& tracker, const Settings& settings,
                             float clampMaxVal);
};

}  // namespace game

#pragma once

namespace eng {

// A rotation shake: the node swings about its start rotation and comes back to it at the end.
struct ShakeSettings {
    float durationSeconds = 0.5f;
    float strengthDegrees = 10.0f;    // the largest swing away from the start rotation
    int vibrato = 10;                 // swings per second
    float randomnessDegrees = 90.0f;  // how far each swing may turn from straight back (0 to 180)
    bool fadeOut = true;              // the swings shrink to nothing over the duration
};

}  // namespace eng

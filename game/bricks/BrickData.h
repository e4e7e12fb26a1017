#pragma once

namespace game {

// The shared brick dimensions, in world units.
struct BrickData {
    float brickHeight = 0.0f;  // step between two stacked bricks, and of a character's height on its stack
    float brickLength = 0.0f;  // step of the backward slots
    float force = 0.0f;        // carried by the asset; nothing reads it
};

}  // namespace game

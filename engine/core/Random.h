#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace eng {

// The one random generator of the program: a seedable std::mt19937 whose raw 32-bit outputs are
// converted here (not by std::uniform_*_distribution), so a seed gives the same sequence on every
// standard library. Until InitState is called the seed is DEFAULT_SEED; the program seeds it from
// its --seed flag.
class Random {
public:
    static constexpr uint32_t DEFAULT_SEED = 5489u;

    // Restarts the sequence from `seed`.
    static void InitState(uint32_t seed);
    // The seed of the current sequence.
    static uint32_t Seed();
    // Uniform in [0, 1], both ends included.
    static float Value();
    // min + (max - min) * Value(): inclusive of both ends; with max < min the roles swap naturally.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform point in the unit ball (length <= 1), by rejection sampling of the cube.
    static glm::vec3 InsideUnitSphere();
    // Uniform point on the unit sphere (length 1).
    static glm::vec3 OnUnitSphere();
    // Uniform point in the unit disc (length <= 1), by rejection sampling of the square.
    static glm::vec2 InsideUnitCircle();
};

}  // namespace eng

#include "engine/core/Random.h"

#include <cmath>
#include <random>

#include "engine/core/detail/EngineContext.h"

namespace eng {

namespace {

// std::mt19937's raw outputs are fixed by the standard; only the distributions vary between libraries.
struct RandomState {
    uint32_t seed = Random::DEFAULT_SEED;
    std::mt19937 engine{Random::DEFAULT_SEED};
};

RandomState& State() {
    return EngineContext::Run<RandomState>();
}

}  // namespace

void Random::InitState(uint32_t seed) {
    State().seed = seed;
    State().engine.seed(seed);
}

uint32_t Random::Seed() {
    return State().seed;
}

float Random::Value() {
    // The top 24 bits fit a float exactly; dividing by 2^24 - 1 reaches both 0 and 1 and is rounded
    // the same way everywhere.
    const uint32_t bits = static_cast<uint32_t>(State().engine()) >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding of the sum could step a hair outside the two ends; keep the promise of the bounds.
    const float low = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float high = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return value < low ? low : (value > high ? high : value);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Reject the top partial block of 2^32 so every value in the span is equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = static_cast<uint32_t>(State().engine());
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

glm::vec3 Random::InsideUnitSphere() {
    // Rejection sampling of the cube: uniform in the ball, and no trigonometry whose last bit could
    // differ between maths libraries.
    for (;;) {
        // One draw a statement: the order in which a call's arguments are evaluated is left to the
        // compiler, and the same seed must give the same point in every build. z, y, x is the
        // order the first builds drew in, which the pinned matches keep.
        const float z = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float x = Range(-1.0f, 1.0f);
        const glm::vec3 p(x, y, z);
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float lengthSquared = glm::dot(p, p);
        if (lengthSquared > 1e-6f) {  // too near the centre, the direction would lose precision
            return p / std::sqrt(lengthSquared);
        }
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const float y = Range(-1.0f, 1.0f);  // y before x, as in InsideUnitSphere
        const float x = Range(-1.0f, 1.0f);
        const glm::vec2 p(x, y);
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

}  // namespace eng

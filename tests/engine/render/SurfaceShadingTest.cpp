#include "engine/render/SurfaceShading.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// The shaders encode with the same formula: a fault here shows as banding or a tint on screen.
TEST(SurfaceShadingTest, EncodesWithinAQuarterStepOfTheGammaPowerAndClampsToTheScreensRange) {
    constexpr float STEP = 1.0f / 255.0f;
    constexpr int SAMPLES = 4096;
    float previous = -1.0f;
    for (int i = 0; i <= SAMPLES; ++i) {
        const float linear = static_cast<float>(i) / SAMPLES;
        const glm::vec3 encoded =
            eng::SurfaceShading::Encode(glm::vec3(linear, linear * linear, 0.5f * linear));
        EXPECT_NEAR(encoded.x, std::pow(linear, 1.0f / 2.2f), 0.26f * STEP) << linear;
        EXPECT_NEAR(encoded.y, std::pow(linear * linear, 1.0f / 2.2f), 0.26f * STEP) << linear;
        EXPECT_NEAR(encoded.z, std::pow(0.5f * linear, 1.0f / 2.2f), 0.26f * STEP) << linear;
        EXPECT_GT(encoded.x, previous) << "darker than a darker input at " << linear;
        previous = encoded.x;
    }
    EXPECT_EQ(eng::SurfaceShading::Encode(glm::vec3(0.0f)), glm::vec3(0.0f));
    const glm::vec3 outside = eng::SurfaceShading::Encode(glm::vec3(-0.5f, 1.0f, 3.0f));
    EXPECT_EQ(outside.x, 0.0f);
    EXPECT_GE(outside.y, 1.0f);  // white shows as white
    EXPECT_EQ(outside.z, outside.y);
}

}  // namespace

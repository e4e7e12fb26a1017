/*
 * Checks that the global render settings keep their values across frames and return to their
 * defaults on an engine reset. The defaults for fog colour and ambient light are read before
 * anything is changed and compared again afterwards, so the test does not depend on their actual
 * values.
 */
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "tests/support/HeadlessTest.h"

namespace {

using RenderSettingsTest = test::HeadlessTest;

TEST_F(RenderSettingsTest, ValuesLastUntilEngineReset) {
    const glm::vec4 defaultFog = eng::RenderSettings::FogColor();
    const glm::vec4 defaultAmbient = eng::RenderSettings::AmbientLight();
    // Lives until the end of the test, so the sky reference found empty after the reset was
    // cleared by the reset, not by the material's destruction.
    eng::Material sky;
    eng::RenderSettings::SetSkyMaterial(sky);
    eng::RenderSettings::SetFogEnabled(true);
    eng::RenderSettings::SetFogColor({0.8f, 0.6f, 0.9f, 1});
    eng::RenderSettings::SetFogDensity(0.05f);
    eng::RenderSettings::SetAmbientLight({0.4f, 0.4f, 0.4f, 1});
    Frames(3);
    EXPECT_EQ(eng::RenderSettings::SkyMaterial().Get(), &sky);
    EXPECT_TRUE(eng::RenderSettings::FogEnabled());
    EXPECT_EQ(eng::RenderSettings::FogColor(), glm::vec4(0.8f, 0.6f, 0.9f, 1));
    EXPECT_EQ(eng::RenderSettings::FogDensity(), 0.05f);

    eng::Engine::Reset();
    EXPECT_FALSE(eng::RenderSettings::SkyMaterial());
    EXPECT_FALSE(eng::RenderSettings::FogEnabled());
    EXPECT_EQ(eng::RenderSettings::FogColor(), defaultFog);
    EXPECT_EQ(eng::RenderSettings::AmbientLight(), defaultAmbient);
}

}  // namespace

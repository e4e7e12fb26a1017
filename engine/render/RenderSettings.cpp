#include "engine/render/RenderSettings.h"

#include <utility>

#include "engine/core/detail/EngineContext.h"

namespace eng {

RenderSettings& RenderSettings::Current() {
    return EngineContext::Run<RenderSettings>();
}

Ref<Material> RenderSettings::SkyMaterial() {
    return Current()._skyMaterial;
}

void RenderSettings::SetSkyMaterial(Ref<Material> material) {
    Current()._skyMaterial = std::move(material);
}

bool RenderSettings::FogEnabled() {
    return Current()._fogEnabled;
}

// Leaves colour and density alone, so fog comes back with its earlier look when it is switched on
// again.
void RenderSettings::SetFogEnabled(bool enabled) {
    Current()._fogEnabled = enabled;
}

glm::vec4 RenderSettings::FogColor() {
    return Current()._fogColor;
}

void RenderSettings::SetFogColor(glm::vec4 color) {
    Current()._fogColor = color;
}

float RenderSettings::FogDensity() {
    return Current()._fogDensity;
}

void RenderSettings::SetFogDensity(float density) {
    Current()._fogDensity = density;
}

glm::vec4 RenderSettings::AmbientLight() {
    return Current()._ambientLight;
}

void RenderSettings::SetAmbientLight(glm::vec4 color) {
    Current()._ambientLight = color;
}

}  // namespace eng

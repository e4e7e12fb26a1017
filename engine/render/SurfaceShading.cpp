#include "engine/render/SurfaceShading.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Node.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace shading {

using glm::vec3;
using glm::vec4;
using namespace glm;

#define SURFACE_SHADING_FORMULAS(...) __VA_ARGS__
#include "engine/render/SurfaceShadingFormulas.inl"
#undef SURFACE_SHADING_FORMULAS

}  // namespace shading

namespace {

#define SURFACE_SHADING_FORMULAS(...) #__VA_ARGS__
constexpr const char* GLSL_FUNCTIONS =
#include "engine/render/SurfaceShadingFormulas.inl"
    ;
#undef SURFACE_SHADING_FORMULAS

}  // namespace

SurfaceShading::Surface SurfaceShading::SurfaceOf(const Renderer& renderer) {
    std::optional<float> smoothness = renderer.PropertyBlock().FindFloat(Material::SMOOTHNESS);
    if (const Ref<Material> material = renderer.SharedMaterial(); !smoothness && material)
        smoothness = material->Properties().FindFloat(Material::SMOOTHNESS);
    const glm::vec4 emission = renderer.ResolveColor(Material::EMISSION_COLOR, glm::vec4(0.0f));
    Surface surface;
    surface.baseColor = renderer.ResolveColor(Material::BASE_COLOR);
    surface.smoothness = smoothness.value_or(surface.smoothness);
    surface.emission = std::max({emission.x, emission.y, emission.z});
    return surface;
}

SurfaceShading::Lighting SurfaceShading::SceneLighting(const Light* light) {
    Lighting lighting;
    if (light) {
        lighting.towardsLight = glm::normalize(-light->GetNode().Forward());
        lighting.lightColor = glm::vec3(light->color) * light->intensity;
    }
    // Half the ambient reaches every face; the hemisphere adds a cool sky above, a dim ground below.
    const glm::vec3 ambient(RenderSettings::AmbientLight());
    lighting.ambient = ambient * 0.5f;
    lighting.skyAmbient = ambient * 0.9f + glm::vec3(0.05f, 0.07f, 0.1f);
    lighting.groundAmbient = ambient * 0.4f;
    lighting.fogColor = glm::vec3(RenderSettings::FogColor());
    lighting.fogDensity = RenderSettings::FogEnabled() ? RenderSettings::FogDensity() : 0.0f;
    return lighting;
}

glm::vec3 SurfaceShading::DrawnColor(const Surface& surface, glm::vec3 point, glm::vec3 normal, glm::vec3 eye,
                                     const Lighting& lighting) {
    const glm::vec3 toEye = glm::normalize(eye - point);
    // Faces are lit on the side the eye sees, as the shader turns them.
    const glm::vec3 facingNormal = glm::dot(normal, toEye) < 0.0f ? -normal : normal;
    const glm::vec3 color = shading::ShadeSurface(
        glm::vec3(surface.baseColor), facingNormal, toEye,
        shading::SurfaceTerms(surface.smoothness, surface.emission), lighting.towardsLight,
        lighting.lightColor, lighting.ambient, lighting.skyAmbient, lighting.groundAmbient);
    return shading::EncodeGamma(
        shading::ApplyFog(color, glm::distance(point, eye), lighting.fogColor, lighting.fogDensity));
}

glm::vec3 SurfaceShading::Encode(glm::vec3 linear) {
    return shading::EncodeGamma(linear);
}

const char* SurfaceShading::GlslFunctions() {
    return GLSL_FUNCTIONS;
}

}  // namespace eng

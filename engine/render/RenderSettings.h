#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace eng {

// The scene's environment as the renderer reads it: sky, fog and ambient light. Global, like the
// time scale; Engine::Reset puts every value back to its default. The static functions are the
// interface; the engine context keeps the values in an instance of this class.
class RenderSettings {
public:
    // Colour properties a sky material is read through: a vertical gradient from the zenith through
    // the horizon to the ground.
    static constexpr const char* SKY_COLOR = "_SkyColor";
    static constexpr const char* HORIZON_COLOR = "_HorizonColor";
    static constexpr const char* GROUND_COLOR = "_GroundColor";

    // Drawn by cameras that clear to the sky; absent (the default) means they clear to their clear colour.
    static Ref<Material> SkyMaterial();
    static void SetSkyMaterial(Ref<Material> material);

    // Exponential-squared fog: visibility exp(-(density * distance)^2). Off by default.
    static bool FogEnabled();
    static void SetFogEnabled(bool enabled);
    static glm::vec4 FogColor();  // linear RGBA
    static void SetFogColor(glm::vec4 color);
    static float FogDensity();  // per world unit
    static void SetFogDensity(float density);

    static glm::vec4 AmbientLight();  // linear RGBA
    static void SetAmbientLight(glm::vec4 color);

private:
    static RenderSettings& Current();

    Ref<Material> _skyMaterial;
    bool _fogEnabled = false;
    glm::vec4 _fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float _fogDensity = 0.01f;
    glm::vec4 _ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
};

}  // namespace eng

#pragma once

#include <glm/glm.hpp>

namespace eng {

class Light;
class Renderer;

// How the renderer shades a mesh's surface, on the data side: the same formulas the shaders run
// (GlslFunctions gives their text), so a test or a tool can work out the colour a surface is
// drawn in, after the scene's light, ambient and fog, without a window.
class SurfaceShading {
public:
    // The scene's light as the shaders take it. All colours linear.
    struct Lighting {
        glm::vec3 towardsLight{0.0f, 1.0f, 0.0f};  // unit length
        glm::vec3 lightColor{0.0f};                // times the light's intensity
        glm::vec3 ambient{0.0f};
        glm::vec3 skyAmbient{0.0f};     // reaches faces turned up
        glm::vec3 groundAmbient{0.0f};  // reaches faces turned down
        glm::vec3 fogColor{0.0f};
        float fogDensity = 0.0f;  // per world unit; 0 when the fog is off
    };
    // A surface's look, from its material and property block.
    struct Surface {
        glm::vec4 baseColor{1.0f};  // linear RGBA; the light shades its RGB
        float smoothness = 0.5f;    // 0 (matt) to 1 (a sharp highlight)
        float emission = 0.0f;      // the strongest channel of the emission colour
    };

    // As the renderer draws it: the property block's values over the shared material's.
    static Surface SurfaceOf(const Renderer& renderer);
    // From `light` (null for none: the ambient alone) and the render settings' ambient and fog.
    static Lighting SceneLighting(const Light* light);
    // The colour a screen shows for a surface point with the given unit normal, seen from `eye`.
    static glm::vec3 DrawnColor(const Surface& surface, glm::vec3 point, glm::vec3 normal, glm::vec3 eye,
                                const Lighting& lighting);
    // Linear colour to the screen's (gamma) encoding, as the shaders write it: each channel 0 to 1.
    static glm::vec3 Encode(glm::vec3 linear);
    // SurfaceTerms, ShadeSurface, ApplyFog and EncodeGamma in GLSL, to paste into shaders after
    // their declarations.
    static const char* GlslFunctions();
};

}  // namespace eng

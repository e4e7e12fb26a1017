// The shading formulas, written once in the common ground of GLSL and glm: SurfaceShading.cpp
// compiles them as C++ and hands the same text to the renderer's shaders. Inside the macro's
// parentheses: no preprocessor lines, float literals with their f, parameters by value.
SURFACE_SHADING_FORMULAS(

    // A surface's smoothness clamped, with its emission, the highlight's exponent and the highlight's
    // scale worked out from it.
    vec4 SurfaceTerms(float smoothnessIn, float emission) {
        float smoothness = clamp(smoothnessIn, 0.0f, 1.0f);
        float shininess = exp2(10.0f * smoothness + 1.0f);
        return vec4(smoothness, emission, shininess, smoothness * (shininess + 8.0f) / 32.0f);
    }

    // The linear colour of a lit surface: hemisphere ambient keeps faces turned from the light
    // readable and gives the toy look; a highlight, a rim on smooth surfaces seen edge-on, and the
    // emission. `normal` faces the eye; `lightDirection` points towards the light; `surface` comes
    // from SurfaceTerms.
    vec3 ShadeSurface(vec3 albedo, vec3 normal, vec3 toEye, vec4 surface, vec3 lightDirection,
                      vec3 lightColor, vec3 ambient, vec3 skyAmbient, vec3 groundAmbient) {
        float lambert = max(dot(normal, lightDirection), 0.0f);
        vec3 hemisphere = ambient + mix(groundAmbient, skyAmbient, normal.y * 0.5f + 0.5f);
        vec3 halfway = normalize(lightDirection + toEye);
        float specular = pow(max(dot(normal, halfway), 0.0f), surface.z) * surface.w;
        float facing = 1.0f - max(dot(normal, toEye), 0.0f);
        facing *= facing;
        float rim = facing * facing * 0.35f * surface.x;
        return albedo * (hemisphere + lightColor * lambert) + lightColor * specular * step(0.0f, lambert) +
               rim * mix(skyAmbient, vec3(1.0f), 0.5f) + albedo * surface.y;
    }

    // Exponential-squared fog over the distance to the eye; a density of 0 leaves the colour as it is.
    vec3 ApplyFog(vec3 color, float distanceToEye, vec3 fogColor, float fogDensity) {
        float amount = fogDensity * distanceToEye;
        return mix(fogColor, color, exp(-amount * amount));
    }

    // Linear colour to what the screen shows: the 1/2.2 power, within a quarter of an 8-bit step,
    // from two square roots and a few products in place of pow's logarithm and exponential, which
    // a software rasteriser works out for every pixel and channel. The screen shows no more than
    // white, so the fit covers 0 to 1 only.
    vec3 EncodeGamma(vec3 linear) {
        vec3 x = clamp(linear, 0.0f, 1.0f);
        vec3 root = sqrt(x);
        return sqrt(root) * 0.0517797f + root * 1.0812045f + x * (root * 0.0879259f - 0.2199996f);
    }

)

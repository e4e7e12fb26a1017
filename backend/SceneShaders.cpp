#include "backend/SceneShaders.h"

#include <string>

#include "engine/render/SurfaceShading.h"

namespace backend {
namespace {

// Shaders are put together from a head (declarations: GlProgram puts the version line first),
// the shared shading functions and a body.
constexpr const char* MESH_VERTEX_HEAD = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aSurface;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vSurface;
)";

constexpr const char* MESH_VERTEX_BODY = R"(
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Placements are rotations times per-axis scales (no shear), so the inverse transpose is the
    // matrix itself with each axis divided by its squared length: no per-vertex inverse.
    mat3 linear = mat3(aModel);
    vec3 squaredScale = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vNormal = linear * (aNormal / max(squaredScale, vec3(1e-12)));
    vColor = aColor;
    // The surface's terms are the instance's: worked out once here, not in every pixel.
    vSurface = SurfaceTerms(aSurface.x, aSurface.y);
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* FOG_UNIFORMS = R"(
uniform vec3 uFogColor;
uniform float uFogDensity;  // 0 with the fog off
uniform vec3 uCameraPosition;
)";

constexpr const char* MESH_FRAGMENT_HEAD = R"(in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vSurface;  // smoothness, emission, highlight exponent, highlight scale
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 fragColor;
)";

constexpr const char* MESH_FRAGMENT_BODY = R"(
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 color = ShadeSurface(vColor.rgb, n, toEye, vSurface, uLightDirection, uLightColor, uAmbient, uSkyAmbient,
                              uGroundAmbient);
    color = ApplyFog(color, distance(vWorld, uCameraPosition), uFogColor, uFogDensity);
    fragColor = vec4(EncodeGamma(color), vColor.a);
}
)";

// The sky is drawn after the opaque meshes, at the far plane behind a depth test, so only the
// pixels they leave are shaded. The view ray is linear across the screen: worked out at the
// corners and interpolated, it costs the pixels a normalize.
constexpr const char* SKY_VERTEX = R"(uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* SKY_FRAGMENT_HEAD = R"(in vec3 vRay;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
out vec4 fragColor;
)";

constexpr const char* SKY_FRAGMENT_BODY = R"(
void main() {
    float up = normalize(vRay).y;
    // One power for both halves: the rasteriser would work out both sides of a choice.
    bool above = up >= 0.0;
    vec3 color = mix(uHorizonColor, above ? uSkyColor : uGroundColor, pow(abs(up), above ? 0.6 : 0.4));
    fragColor = vec4(EncodeGamma(color), 1.0);
}
)";

// Sprites: four corners of a unit square, spread by instance either facing the camera or lying
// flat on the ground.
constexpr const char* SPRITE_VERTEX = R"(layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionAndSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uAxisU;
uniform vec3 uAxisV;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 world = aPositionAndSize.xyz + (uAxisU * aCorner.x + uAxisV * aCorner.y) * aPositionAndSize.w * 0.5;
    vCorner = aCorner;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* PARTICLE_FRAGMENT_HEAD = R"(in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
)";

constexpr const char* PARTICLE_FRAGMENT_BODY = R"(
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    float edge = 1.0 - smoothstep(0.7, 1.0, r);
    vec3 color = vColor.rgb * (1.15 - 0.3 * r);
    color = ApplyFog(color, distance(vWorld, uCameraPosition), uFogColor, uFogDensity);
    fragColor = vec4(EncodeGamma(color), vColor.a * edge);
}
)";

constexpr const char* SHADOW_FRAGMENT = R"(in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float soft = 1.0 - smoothstep(0.25, 1.0, r);
    fragColor = vec4(0.0, 0.0, 0.0, vColor.a * soft);
}
)";

std::string Join(const char* head, const char* body) {
    return std::string(head) + eng::SurfaceShading::GlslFunctions() + body;
}

std::string Join(const char* head, const char* uniforms, const char* body) {
    return std::string(head) + uniforms + eng::SurfaceShading::GlslFunctions() + body;
}

}  // namespace

std::string SceneShaders::MeshVertex() {
    return Join(MESH_VERTEX_HEAD, MESH_VERTEX_BODY);
}

std::string SceneShaders::MeshFragment() {
    return Join(MESH_FRAGMENT_HEAD, FOG_UNIFORMS, MESH_FRAGMENT_BODY);
}

std::string SceneShaders::SkyVertex() {
    return SKY_VERTEX;
}

std::string SceneShaders::SkyFragment() {
    return Join(SKY_FRAGMENT_HEAD, SKY_FRAGMENT_BODY);
}

std::string SceneShaders::SpriteVertex() {
    return SPRITE_VERTEX;
}

std::string SceneShaders::ParticleFragment() {
    return Join(PARTICLE_FRAGMENT_HEAD, FOG_UNIFORMS, PARTICLE_FRAGMENT_BODY);
}

std::string SceneShaders::ShadowFragment() {
    return SHADOW_FRAGMENT;
}

}  // namespace backend

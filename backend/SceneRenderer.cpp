#include "backend/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SurfaceShading.h"

namespace backend {
namespace {

constexpr glm::vec4 NO_CAMERA_COLOR{0.08f, 0.08f, 0.1f, 1.0f};
constexpr float SHADOW_LIFT_WORLD = 0.02f;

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
    vec3 color = up >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(up, 0.6))
                           : mix(uHorizonColor, uGroundColor, pow(-up, 0.4));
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

glm::vec3 Rgb(glm::vec4 color) {
    return glm::vec3(color);
}

void SetVec3(const GlProgram& program, const char* name, glm::vec3 value) {
    glUniform3fv(program.Uniform(name), 1, glm::value_ptr(value));
}

void SetFog(const GlProgram& program, const eng::SurfaceShading::Lighting& lighting,
            glm::vec3 cameraPosition) {
    SetVec3(program, "uFogColor", lighting.fogColor);
    glUniform1f(program.Uniform("uFogDensity"), lighting.fogDensity);
    SetVec3(program, "uCameraPosition", cameraPosition);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : _meshProgram(Join(MESH_VERTEX_HEAD, MESH_VERTEX_BODY).c_str(),
                   Join(MESH_FRAGMENT_HEAD, FOG_UNIFORMS, MESH_FRAGMENT_BODY).c_str()),
      _skyProgram(SKY_VERTEX, Join(SKY_FRAGMENT_HEAD, SKY_FRAGMENT_BODY).c_str()),
      _particleProgram(SPRITE_VERTEX,
                       Join(PARTICLE_FRAGMENT_HEAD, FOG_UNIFORMS, PARTICLE_FRAGMENT_BODY).c_str()),
      _shadowProgram(SPRITE_VERTEX, SHADOW_FRAGMENT) {
    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_spriteVao);
    glGenBuffers(1, &_spriteCorners);
    glGenBuffers(1, &_spriteBuffer);
    glBindVertexArray(_spriteVao);
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, _spriteCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                          reinterpret_cast<void*>(sizeof(glm::vec4)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_spriteVao);
    glDeleteBuffers(1, &_spriteCorners);
    glDeleteBuffers(1, &_spriteBuffer);
}

void SceneRenderer::AddMesh(const eng::MeshRenderer& renderer) {
    const eng::SurfaceShading::Surface surface = eng::SurfaceShading::SurfaceOf(renderer);
    _batches[static_cast<size_t>(renderer.mesh)].push_back(
        {renderer.DrawMatrix(), surface.baseColor,
         glm::vec4(surface.smoothness, surface.emission, 0.0f, 0.0f)});
}

void SceneRenderer::SortNearFirst(std::vector<MeshInstance>& batch, glm::vec3 eye) {
    _order.clear();
    for (size_t i = 0; i < batch.size(); ++i) {
        const glm::mat4& model = batch[i].model;
        const float reach = 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                             glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                             glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
        _order.push_back({glm::distance(eye, glm::vec3(model[3])) + reach, static_cast<uint32_t>(i)});
    }
    std::sort(_order.begin(), _order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _sorted.clear();
    for (const auto& [key, index] : _order)
        _sorted.push_back(batch[index]);
    batch.swap(_sorted);
}

void SceneRenderer::Collect() {
    for (auto& batch : _batches)
        batch.clear();
    _particles.clear();
    _shadows.clear();
    _light = nullptr;
    eng::Engine::ForEachComponent([this](eng::Component& component) {
        if (!component.IsActiveAndEnabled())
            return;
        if (const auto* mesh = dynamic_cast<const eng::MeshRenderer*>(&component)) {
            AddMesh(*mesh);
        } else if (const auto* particles = dynamic_cast<const eng::ParticleSystem*>(&component)) {
            for (const eng::ParticleSystem::Particle& particle : particles->Particles())
                _particles.push_back(
                    {glm::vec4(particle.position, particle.sizeWorld), particles->ParticleColor(particle)});
        } else if (const auto* shadow = dynamic_cast<const eng::BlobShadow*>(&component)) {
            const eng::Node& node = shadow->GetNode();
            const glm::vec3 scale = node.LossyScale();
            const glm::vec3 at = node.Position() + glm::vec3(0.0f, SHADOW_LIFT_WORLD, 0.0f);
            _shadows.push_back({glm::vec4(at, shadow->radiusWorld * 2.0f * std::max(scale.x, scale.z)),
                                glm::vec4(0.0f, 0.0f, 0.0f, shadow->opacity)});
        } else if (const auto* light = dynamic_cast<const eng::Light*>(&component)) {
            if (!_light)
                _light = light;
        } else if (const auto* line = dynamic_cast<const eng::LineRenderer*>(&component)) {
            const glm::vec4 color = line->ResolveColor(eng::Material::BASE_COLOR);
            for (size_t i = 1; i < line->positions.size(); ++i) {
                const glm::vec3 a = line->positions[i - 1];
                const glm::vec3 b = line->positions[i];
                const float length = glm::distance(a, b);
                if (length <= 0.0f)
                    continue;
                // A flat box along the segment, lying in the ground's plane where it can.
                const glm::vec3 forward = (b - a) / length;
                const glm::vec3 side = std::abs(forward.y) < 0.99f
                                           ? glm::normalize(glm::cross({0, 1, 0}, forward))
                                           : glm::vec3(1, 0, 0);
                const glm::vec3 up = glm::cross(forward, side);
                glm::mat4 model(glm::vec4(side * line->widthWorld, 0.0f),
                                glm::vec4(up * line->widthWorld * 0.2f, 0.0f),
                                glm::vec4(forward * length, 0.0f), glm::vec4((a + b) * 0.5f, 1.0f));
                _batches[static_cast<size_t>(eng::MeshKind::Cube)].push_back(
                    {model, color, glm::vec4(0.2f, 0.3f, 0, 0)});
            }
        }
    });
}

bool SceneRenderer::Clear(const eng::Camera& camera) {
    if (camera.clearFlags == eng::CameraClear::Sky && eng::RenderSettings::SkyMaterial()) {
        glClear(GL_DEPTH_BUFFER_BIT);
        return true;
    }
    const glm::vec3 clear = eng::SurfaceShading::Encode(Rgb(camera.clearColor));
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return false;
}

void SceneRenderer::DrawSky(const eng::Camera& camera, const glm::mat4& viewProjection) {
    const eng::MaterialPropertyBlock& properties = eng::RenderSettings::SkyMaterial()->Properties();
    const glm::vec4 skyColor =
        properties.FindColor(eng::RenderSettings::SKY_COLOR).value_or(camera.clearColor);
    const glm::vec4 horizon = properties.FindColor(eng::RenderSettings::HORIZON_COLOR).value_or(skyColor);
    const glm::vec4 ground = properties.FindColor(eng::RenderSettings::GROUND_COLOR).value_or(horizon);
    _skyProgram.Use();
    glUniformMatrix4fv(_skyProgram.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProjection)));
    SetVec3(_skyProgram, "uSkyColor", Rgb(skyColor));
    SetVec3(_skyProgram, "uHorizonColor", Rgb(horizon));
    SetVec3(_skyProgram, "uGroundColor", Rgb(ground));
    glDepthMask(GL_FALSE);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawSprites(const std::vector<SpriteInstance>& sprites) {
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    if (sprites.size() > _spriteCapacity) {
        _spriteCapacity = sprites.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_spriteCapacity * sizeof(SpriteInstance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sprites.size() * sizeof(SpriteInstance)),
                    sprites.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(sprites.size()));
    glBindVertexArray(0);
}

void SceneRenderer::Draw(glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    const eng::Ref<eng::Camera> camera = eng::Camera::Main();
    if (!camera) {
        glClearColor(NO_CAMERA_COLOR.x, NO_CAMERA_COLOR.y, NO_CAMERA_COLOR.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    const glm::vec3 cameraPosition = camera->GetNode().Position();
    const bool sky = Clear(*camera);
    Collect();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Meshes wind their front faces clockwise as seen in this left-handed view.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    _meshProgram.Use();
    glUniformMatrix4fv(_meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const eng::SurfaceShading::Lighting lighting = eng::SurfaceShading::SceneLighting(_light);
    SetFog(_meshProgram, lighting, cameraPosition);
    SetVec3(_meshProgram, "uLightDirection", lighting.towardsLight);
    SetVec3(_meshProgram, "uLightColor", lighting.lightColor);
    SetVec3(_meshProgram, "uAmbient", lighting.ambient);
    SetVec3(_meshProgram, "uSkyAmbient", lighting.skyAmbient);
    SetVec3(_meshProgram, "uGroundAmbient", lighting.groundAmbient);
    for (size_t kind = 0; kind < _batches.size(); ++kind) {
        SortNearFirst(_batches[kind], cameraPosition);
        // Planes are seen from below too (a floor under a low camera, a card turned away).
        if (static_cast<eng::MeshKind>(kind) == eng::MeshKind::Plane)
            glDisable(GL_CULL_FACE);
        _meshes.Draw(static_cast<eng::MeshKind>(kind), _batches[kind]);
        glEnable(GL_CULL_FACE);
    }
    glDisable(GL_CULL_FACE);
    if (sky)
        DrawSky(*camera, viewProjection);

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (!_shadows.empty()) {
        _shadowProgram.Use();
        glUniformMatrix4fv(_shadowProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        SetVec3(_shadowProgram, "uAxisU", {1.0f, 0.0f, 0.0f});
        SetVec3(_shadowProgram, "uAxisV", {0.0f, 0.0f, 1.0f});
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -1.0f);
        DrawSprites(_shadows);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (!_particles.empty()) {
        _particleProgram.Use();
        glUniformMatrix4fv(_particleProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        SetFog(_particleProgram, lighting, cameraPosition);
        SetVec3(_particleProgram, "uAxisU", camera->GetNode().Right());
        SetVec3(_particleProgram, "uAxisV", camera->GetNode().Up());
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawSprites(_particles);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace backend

#include "backend/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "backend/SceneShaders.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SurfaceShading.h"

namespace backend {
namespace {

constexpr glm::vec4 NO_CAMERA_COLOR{0.08f, 0.08f, 0.1f, 1.0f};
// Keeps a blob from lying at exactly its node's height, where it would fight in depth with a floor
// there.
constexpr float SHADOW_LIFT_WORLD = 0.02f;

glm::vec3 Rgb(glm::vec4 color) {
    return glm::vec3(color);
}

// glUniform writes to the program in use, while `program` only looks up the location, so it must
// have been made current with Use() first.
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
    : _meshProgram(SceneShaders::MeshVertex().c_str(), SceneShaders::MeshFragment().c_str()),
      _skyProgram(SceneShaders::SkyVertex().c_str(), SceneShaders::SkyFragment().c_str()),
      _particleProgram(SceneShaders::SpriteVertex().c_str(), SceneShaders::ParticleFragment().c_str()),
      _shadowProgram(SceneShaders::SpriteVertex().c_str(), SceneShaders::ShadowFragment().c_str()) {
    glGenVertexArrays(1, &_emptyVao);
    Prime();
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &_emptyVao);
}

void SceneRenderer::AddMesh(const eng::MeshRenderer& renderer, const eng::Frustum& frustum) {
    const glm::mat4& model = renderer.DrawMatrix();
    // A sphere round the mesh's box, whatever the placement's rotation, scale or shear; whatever lies
    // wholly outside the view the driver would only have clipped away.
    const glm::vec3 extents = eng::MeshRenderer::LocalBounds(renderer.mesh).extents;
    const float radius = glm::length(glm::vec3(model[0])) * extents.x +
                         glm::length(glm::vec3(model[1])) * extents.y +
                         glm::length(glm::vec3(model[2])) * extents.z;
    if (frustum.Excludes(glm::vec3(model[3]), radius))
        return;
    const eng::SurfaceShading::Surface surface = eng::SurfaceShading::SurfaceOf(renderer);
    _batches[static_cast<size_t>(renderer.mesh)].push_back(
        {model, surface.baseColor, glm::vec4(surface.smoothness, surface.emission, 0.0f, 0.0f)});
}

void SceneRenderer::AddLine(const eng::LineRenderer& line) {
    const glm::vec4 color = line.ResolveColor(eng::Material::BASE_COLOR);
    for (size_t i = 1; i < line.positions.size(); ++i) {
        const glm::vec3 a = line.positions[i - 1];
        const glm::vec3 b = line.positions[i];
        const float length = glm::distance(a, b);
        if (length <= 0.0f)
            continue;
        // A flat box along the segment, lying in the ground's plane where it can.
        const glm::vec3 forward = (b - a) / length;
        const glm::vec3 side =
            std::abs(forward.y) < 0.99f ? glm::normalize(glm::cross({0, 1, 0}, forward)) : glm::vec3(1, 0, 0);
        const glm::vec3 up = glm::cross(forward, side);
        glm::mat4 model(glm::vec4(side * line.widthWorld, 0.0f), glm::vec4(up * line.widthWorld * 0.2f, 0.0f),
                        glm::vec4(forward * length, 0.0f), glm::vec4((a + b) * 0.5f, 1.0f));
        _batches[static_cast<size_t>(eng::MeshKind::Cube)].push_back(
            {model, color, glm::vec4(0.2f, 0.3f, 0, 0)});
    }
}

void SceneRenderer::SortNearFirst(const std::vector<MeshInstance>& batch, std::vector<MeshInstance>& sorted,
                                  glm::vec3 eye) {
    _order.clear();
    for (size_t i = 0; i < batch.size(); ++i) {
        const glm::mat4& model = batch[i].model;
        const float reach = 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                             glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                             glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
        _order.push_back({glm::distance(eye, glm::vec3(model[3])) + reach, static_cast<uint32_t>(i)});
    }
    // Ties (bricks lying in one spot) keep the collection's order, so that which one shows does not
    // flicker with how many others the frame holds.
    std::sort(_order.begin(), _order.end());
    sorted.clear();
    for (const auto& [key, index] : _order)
        sorted.push_back(batch[index]);
}

void SceneRenderer::Collect(const glm::mat4& viewProjection) {
    for (auto& batch : _batches)
        batch.clear();
    _particles.clear();
    _shadows.clear();
    const eng::Frustum frustum(viewProjection);
    for (const eng::Ref<eng::MeshRenderer>& mesh : eng::RenderList::All<eng::MeshRenderer>()) {
        if (mesh->IsActiveAndEnabled())
            AddMesh(*mesh, frustum);
    }
    for (const eng::Ref<eng::LineRenderer>& line : eng::RenderList::All<eng::LineRenderer>()) {
        if (line->IsActiveAndEnabled())
            AddLine(*line);
    }
    for (const eng::Ref<eng::ParticleSystem>& particles : eng::RenderList::All<eng::ParticleSystem>()) {
        if (!particles->IsActiveAndEnabled())
            continue;
        for (const eng::ParticleSystem::Particle& particle : particles->Particles())
            _particles.push_back(
                {glm::vec4(particle.position, particle.sizeWorld), particles->ParticleColor(particle)});
    }
    for (const eng::Ref<eng::BlobShadow>& shadow : eng::RenderList::All<eng::BlobShadow>()) {
        if (!shadow->IsActiveAndEnabled())
            continue;
        const eng::Node& node = shadow->GetNode();
        const glm::vec3 scale = node.LossyScale();
        const glm::vec3 at = node.Position() + glm::vec3(0.0f, SHADOW_LIFT_WORLD, 0.0f);
        _shadows.push_back({glm::vec4(at, shadow->radiusWorld * 2.0f * std::max(scale.x, scale.z)),
                            glm::vec4(0.0f, 0.0f, 0.0f, shadow->opacity)});
    }
    _light = nullptr;
    for (const eng::Ref<eng::Light>& light : eng::RenderList::All<eng::Light>()) {
        if (light->IsActiveAndEnabled()) {
            _light = light.Get();
            break;
        }
    }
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

SceneRenderer::SkyGradient SceneRenderer::SkyOf(const eng::Camera& camera) {
    const eng::MaterialPropertyBlock& properties = eng::RenderSettings::SkyMaterial()->Properties();
    SkyGradient sky;
    sky.zenith = properties.FindColor(eng::RenderSettings::SKY_COLOR).value_or(camera.clearColor);
    sky.horizon = properties.FindColor(eng::RenderSettings::HORIZON_COLOR).value_or(sky.zenith);
    sky.ground = properties.FindColor(eng::RenderSettings::GROUND_COLOR).value_or(sky.horizon);
    return sky;
}

void SceneRenderer::DrawSky(const SkyGradient& sky, const glm::mat4& viewProjection) {
    _skyProgram.Use();
    glUniformMatrix4fv(_skyProgram.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProjection)));
    SetVec3(_skyProgram, "uSkyColor", Rgb(sky.zenith));
    SetVec3(_skyProgram, "uHorizonColor", Rgb(sky.horizon));
    SetVec3(_skyProgram, "uGroundColor", Rgb(sky.ground));
    glDepthMask(GL_FALSE);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// The driver builds a pass's code the first time it draws in that pass's state, and the frame
// waits for it: a match's first burst of particles stalled its frame by some milliseconds. Each
// pass here draws one instance that covers no pixel; the sky's triangle covers them all, but the
// first frame clears or covers every pixel again.
void SceneRenderer::Prime() {
    MeshInstance nothing;
    nothing.model = glm::mat4(0.0f);
    nothing.model[3][3] = 1.0f;
    for (std::vector<MeshInstance>& sorted : _sorted)
        sorted.assign(1, nothing);
    _shadows.assign(1, SpriteInstance{glm::vec4(0.0f), glm::vec4(0.0f)});
    _particles.assign(1, SpriteInstance{glm::vec4(0.0f), glm::vec4(0.0f)});
    const SkyGradient sky;
    DrawPasses(View{}, eng::SurfaceShading::Lighting{}, &sky);
    for (std::vector<MeshInstance>& sorted : _sorted)
        sorted.clear();
    _shadows.clear();
    _particles.clear();
}

void SceneRenderer::Draw(glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    const eng::Ref<eng::Camera> camera = eng::Camera::Main();
    if (!camera) {
        glClearColor(NO_CAMERA_COLOR.x, NO_CAMERA_COLOR.y, NO_CAMERA_COLOR.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const eng::Node& cameraNode = camera->GetNode();
    const View view{camera->ProjectionMatrix() * camera->ViewMatrix(), cameraNode.Position(),
                    cameraNode.Right(), cameraNode.Up()};
    const bool sky = Clear(*camera);
    Collect(view.viewProjection);
    for (size_t kind = 0; kind < _batches.size(); ++kind)
        SortNearFirst(_batches[kind], _sorted[kind], view.eye);
    const SkyGradient gradient = sky ? SkyOf(*camera) : SkyGradient{};
    DrawPasses(view, eng::SurfaceShading::SceneLighting(_light), sky ? &gradient : nullptr);
}

void SceneRenderer::DrawPasses(const View& view, const eng::SurfaceShading::Lighting& lighting,
                               const SkyGradient* sky) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Meshes wind their front faces clockwise as seen in this left-handed view.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    _meshProgram.Use();
    glUniformMatrix4fv(_meshProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    SetFog(_meshProgram, lighting, view.eye);
    SetVec3(_meshProgram, "uLightDirection", lighting.towardsLight);
    SetVec3(_meshProgram, "uLightColor", lighting.lightColor);
    SetVec3(_meshProgram, "uAmbient", lighting.ambient);
    SetVec3(_meshProgram, "uSkyAmbient", lighting.skyAmbient);
    SetVec3(_meshProgram, "uGroundAmbient", lighting.groundAmbient);
    for (size_t kind = 0; kind < _sorted.size(); ++kind) {
        // Planes are seen from below too (a floor under a low camera, a card turned away).
        if (static_cast<eng::MeshKind>(kind) == eng::MeshKind::Plane)
            glDisable(GL_CULL_FACE);
        _meshes.Draw(static_cast<eng::MeshKind>(kind), _sorted[kind]);
        glEnable(GL_CULL_FACE);
    }
    glDisable(GL_CULL_FACE);
    if (sky)
        DrawSky(*sky, view.viewProjection);

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (!_shadows.empty()) {
        _shadowProgram.Use();
        glUniformMatrix4fv(_shadowProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(view.viewProjection));
        SetVec3(_shadowProgram, "uAxisU", {1.0f, 0.0f, 0.0f});
        SetVec3(_shadowProgram, "uAxisV", {0.0f, 0.0f, 1.0f});
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -1.0f);
        _sprites.Draw(_shadows);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (!_particles.empty()) {
        _particleProgram.Use();
        glUniformMatrix4fv(_particleProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(view.viewProjection));
        SetFog(_particleProgram, lighting, view.eye);
        SetVec3(_particleProgram, "uAxisU", view.right);
        SetVec3(_particleProgram, "uAxisV", view.up);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        _sprites.Draw(_particles);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace backend

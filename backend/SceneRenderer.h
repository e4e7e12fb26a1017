#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include "backend/Gl.h"

#include "backend/GlProgram.h"
#include "backend/MeshLibrary.h"
#include "backend/SpriteBatch.h"
#include "engine/render/SurfaceShading.h"

namespace eng {
class Camera;
class Frustum;
class Light;
class LineRenderer;
class MeshRenderer;
}  // namespace eng

namespace backend {

// Draws the engine's render data as the main camera sees it: the sky gradient (or the camera's
// clear colour), every active mesh and line renderer lit by the first running directional light with
// hemisphere ambient and a specular highlight by smoothness, soft blob shadows, particle bursts
// as camera-facing soft discs, and fog. Meshes are drawn where the engine placed them, characters'
// animation poses included. Colours are linear; output is gamma-encoded. Needs a current GL 3.3 core context.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the bound framebuffer, `viewport` pixels large. Without a main camera it clears
    // to a neutral colour.
    void Draw(glm::ivec2 viewport);

private:
    void Collect(const glm::mat4& viewProjection);
    // Orders a batch into `sorted` by how far its far side lies from the eye, nearest first: what
    // stands on the floor is drawn before the floor, whose hidden pixels the depth test then skips
    // unshaded.
    void SortNearFirst(const std::vector<MeshInstance>& batch, std::vector<MeshInstance>& sorted,
                       glm::vec3 eye);
    // Leaves out a mesh the camera cannot see.
    void AddMesh(const eng::MeshRenderer& renderer, const eng::Frustum& frustum);
    void AddLine(const eng::LineRenderer& line);
    // Clears the frame: depth only when the sky will fill what the meshes leave (returns true),
    // else colour too, to the camera's clear colour.
    bool Clear(const eng::Camera& camera);
    // Where the passes are seen from.
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 eye{0.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};  // the camera's axes, which particles face
        glm::vec3 up{0.0f, 1.0f, 0.0f};
    };
    // Linear colours of the sky's gradient.
    struct SkyGradient {
        glm::vec4 zenith{0.0f};
        glm::vec4 horizon{0.0f};
        glm::vec4 ground{0.0f};
    };
    static SkyGradient SkyOf(const eng::Camera& camera);
    // The sorted meshes, the sky where `sky` is given, then the shadows and the particles.
    void DrawPasses(const View& view, const eng::SurfaceShading::Lighting& lighting, const SkyGradient* sky);
    // Fills the pixels no mesh has covered, with depth testing on.
    void DrawSky(const SkyGradient& sky, const glm::mat4& viewProjection);
    // Draws every pass once, so that the driver builds their code before the first frame.
    void Prime();

    GlProgram _meshProgram;
    GlProgram _skyProgram;
    GlProgram _particleProgram;
    GlProgram _shadowProgram;
    MeshLibrary _meshes;
    SpriteBatch _sprites;
    GLuint _emptyVao = 0;  // the sky's full-screen triangle needs no vertex data

    // Rebuilt every frame; kept, each with its own storage, so that steady frames allocate nothing.
    std::array<std::vector<MeshInstance>, 5> _batches;  // by mesh kind, as collected
    std::array<std::vector<MeshInstance>, 5> _sorted;   // the same, nearest first
    std::vector<std::pair<float, uint32_t>> _order;     // sort keys and instance indices
    std::vector<SpriteInstance> _particles;
    std::vector<SpriteInstance> _shadows;
    const eng::Light* _light = nullptr;  // the first running light this frame; valid while drawing it
};

}  // namespace backend

#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>
#include "backend/Gl.h"

#include "backend/InstanceBuffer.h"

#include "engine/render/MeshRenderer.h"

namespace backend {

// One drawn copy of a mesh: placement, colour and surface, as the scene shader reads them.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};    // linear RGBA
    glm::vec4 surface{0.5f};  // x smoothness 0-1, y emission strength; z, w unused
};

// The engine's built-in meshes on the GPU, each drawn instanced from its own instance buffer.
// Meshes match eng::MeshRenderer's sizes; front faces wind clockwise (see SceneRenderer).
class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Draws `instances` copies of `mesh` with the bound program; nothing for an empty list.
    void Draw(eng::MeshKind mesh, const std::vector<MeshInstance>& instances);

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        InstanceBuffer instances;
    };

    static constexpr size_t MESH_KIND_COUNT = 5;
    std::array<GpuMesh, MESH_KIND_COUNT> _meshes{};
};

}  // namespace backend

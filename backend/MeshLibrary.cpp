#include "backend/MeshLibrary.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/constants.hpp>

namespace backend {
namespace {

// Uploaded as raw bytes; the constructor's attribute offsets follow this layout.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;

    // Adds a triangle wound so that its geometric normal agrees with the vertices' normals.
    void Triangle(unsigned a, unsigned b, unsigned c) {
        const glm::vec3 face = glm::cross(vertices[b].position - vertices[a].position,
                                          vertices[c].position - vertices[a].position);
        const glm::vec3 normal = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        // Compares the face's direction with the sum of its corner normals and swaps two corners
        // if they disagree. Triangles without area, such as those at a sphere's poles, give zero
        // and keep their order.
        if (glm::dot(face, normal) < 0.0f)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
};

MeshData Cube() {
    MeshData data;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            const glm::vec3 u = axis == 1 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            const glm::vec3 v = glm::cross(normal, u);
            const auto base = static_cast<unsigned>(data.vertices.size());
            for (const glm::vec2 corner :
                 {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
                data.vertices.push_back({(normal + u * corner.x + v * corner.y) * 0.5f, normal});
            data.Triangle(base, base + 1, base + 2);
            data.Triangle(base, base + 2, base + 3);
        }
    }
    return data;
}

// A sphere of radius 0.5 whose upper and lower halves are pulled apart by `stretch` along Y: a
// capsule for a stretch of 1, a sphere for 0.
MeshData StretchedSphere(float stretch) {
    // A head is a dozen pixels across and a limb a few: more facets would only cost vertices.
    constexpr int SEGMENTS = 16;
    constexpr int HALF_RINGS = 5;
    MeshData data;
    // Rows 0..HALF_RINGS run from the top pole to the equator, the rest from the equator to the
    // bottom pole: the two equator rows let the stretch open a straight band between them.
    constexpr int ROWS = HALF_RINGS * 2 + 2;
    for (int row = 0; row < ROWS; ++row) {
        const bool upper = row <= HALF_RINGS;
        const float latitude =
            upper ? glm::half_pi<float>() * (1.0f - static_cast<float>(row) / HALF_RINGS)
                  : -glm::half_pi<float>() * static_cast<float>(row - HALF_RINGS - 1) / HALF_RINGS;
        const float offset = (upper ? 0.5f : -0.5f) * stretch;
        for (int segment = 0; segment <= SEGMENTS; ++segment) {
            const float longitude = glm::two_pi<float>() * segment / SEGMENTS;
            const glm::vec3 normal(std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                   std::cos(latitude) * std::sin(longitude));
            data.vertices.push_back({normal * 0.5f + glm::vec3(0, offset, 0), normal});
        }
    }
    constexpr unsigned ROW = SEGMENTS + 1;
    for (unsigned row = 0; row + 1 < ROWS; ++row) {
        for (unsigned segment = 0; segment < SEGMENTS; ++segment) {
            const unsigned a = row * ROW + segment;
            data.Triangle(a, a + ROW, a + 1);
            data.Triangle(a + 1, a + ROW, a + ROW + 1);
        }
    }
    return data;
}

// Radius 0.5 and height 2, from y = -1 to y = 1. The side comes first, then two caps.
MeshData Cylinder() {
    constexpr int SEGMENTS = 24;
    MeshData data;
    for (int segment = 0; segment <= SEGMENTS; ++segment) {
        const float angle = glm::two_pi<float>() * segment / SEGMENTS;
        const glm::vec3 normal(std::cos(angle), 0.0f, std::sin(angle));
        // Vertices go in pairs, top at even and bottom at odd indices, which the index arithmetic
        // below relies on.
        data.vertices.push_back({normal * 0.5f + glm::vec3(0, 1, 0), normal});
        data.vertices.push_back({normal * 0.5f - glm::vec3(0, 1, 0), normal});
    }
    for (unsigned segment = 0; segment < SEGMENTS; ++segment) {
        const unsigned a = segment * 2;
        data.Triangle(a, a + 1, a + 2);
        data.Triangle(a + 2, a + 1, a + 3);
    }
    // The caps repeat the rim with vertical normals; sharing the side's vertices would shade the
    // edge as if it were rounded.
    for (const float y : {1.0f, -1.0f}) {
        const glm::vec3 normal(0, y, 0);
        const auto centre = static_cast<unsigned>(data.vertices.size());
        data.vertices.push_back({glm::vec3(0, y, 0), normal});
        for (int segment = 0; segment <= SEGMENTS; ++segment) {
            const float angle = glm::two_pi<float>() * segment / SEGMENTS;
            data.vertices.push_back({glm::vec3(std::cos(angle) * 0.5f, y, std::sin(angle) * 0.5f), normal});
        }
        // A fan around the centre. The rim takes the 25 indices after the centre, and the last
        // triangle ends exactly on centre + 25.
        for (unsigned segment = 0; segment < SEGMENTS; ++segment)
            data.Triangle(centre, centre + 1 + segment, centre + 2 + segment);
    }
    return data;
}

// A 10 x 10 square at height 0, facing up.
MeshData Plane() {
    MeshData data;
    const glm::vec3 up(0, 1, 0);
    for (const glm::vec2 corner : {glm::vec2(-5, -5), glm::vec2(5, -5), glm::vec2(5, 5), glm::vec2(-5, 5)})
        data.vertices.push_back({glm::vec3(corner.x, 0, corner.y), up});
    data.Triangle(0, 1, 2);
    data.Triangle(0, 2, 3);
    return data;
}

MeshData Build(eng::MeshKind kind) {
    switch (kind) {
        case eng::MeshKind::Cube:
            return Cube();
        case eng::MeshKind::Sphere:
            return StretchedSphere(0.0f);
        case eng::MeshKind::Capsule:
            return StretchedSphere(1.0f);
        case eng::MeshKind::Cylinder:
            return Cylinder();
        case eng::MeshKind::Plane:
            return Plane();
    }
    // A kind without a case gives an empty mesh, which draws nothing.
    return {};
}

}  // namespace

MeshLibrary::MeshLibrary() {
    for (size_t kind = 0; kind < MESH_KIND_COUNT; ++kind) {
        const MeshData data = Build(static_cast<eng::MeshKind>(kind));
        GpuMesh& mesh = _meshes[kind];
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(unsigned)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());

        mesh.instances.Bind();
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(2 + column);
            glVertexAttribPointer(
                2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                reinterpret_cast<void*>(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
            glVertexAttribDivisor(2 + column, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(offsetof(MeshInstance, color)));
        glVertexAttribDivisor(6, 1);
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(offsetof(MeshInstance, surface)));
        glVertexAttribDivisor(7, 1);
    }
    glBindVertexArray(0);
}

MeshLibrary::~MeshLibrary() {
    for (GpuMesh& mesh : _meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
}

void MeshLibrary::Draw(eng::MeshKind kind, const std::vector<MeshInstance>& instances) {
    if (instances.empty())
        return;
    GpuMesh& mesh = _meshes[static_cast<size_t>(kind)];
    glBindVertexArray(mesh.vao);
    mesh.instances.Fill(instances.data(), instances.size() * sizeof(MeshInstance));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

}  // namespace backend

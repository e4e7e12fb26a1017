#include "engine/render/MeshRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/RenderList.h"

namespace eng {

Bounds MeshRenderer::LocalBounds(MeshKind mesh) {
    switch (mesh) {
        case MeshKind::Cube:
        case MeshKind::Sphere:
            return {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
            return {{0, 0, 0}, {0.5f, 1.0f, 0.5f}};
        case MeshKind::Plane:
            return {{0, 0, 0}, {5.0f, 0.0f, 5.0f}};
    }
    return {};
}

void MeshRenderer::OnCreate() {
    RenderList::Add(*this);
}

Bounds MeshRenderer::WorldBounds() const {
    const Bounds local = LocalBounds(mesh);
    const glm::mat4& toWorld = GetNode().LocalToWorldMatrix();
    // The box of a transformed box: the centre moves as a point, and each world half-extent sums the
    // absolute contributions of the local axes.
    const glm::vec3 center = glm::vec3(toWorld * glm::vec4(local.center, 1.0f));
    const glm::mat3 linear(toWorld);
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(linear[axis] * local.extents[axis]);
    return {center, extents};
}

const glm::mat4& MeshRenderer::DrawMatrix() const {
    return _posed ? _pose : GetNode().LocalToWorldMatrix();
}

void MeshRenderer::SetPose(const glm::mat4& worldMatrix) {
    _pose = worldMatrix;
    _posed = true;
}

}  // namespace eng

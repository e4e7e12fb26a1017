/*
 * Checks the axis-aligned world bounds that a mesh renderer derives from its mesh kind and its
 * node's transform. Each case sets the mesh and the transform before asking for the bounds, then
 * compares centre and full size. A second test puts the renderer on a child object, so that the
 * parent's position and scale enter the result.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using test::ExpectNear;

using MeshRendererTest = test::HeadlessTest;

TEST_F(MeshRendererTest, WorldBoundsFollowPositionRotationAndScale) {
    // The expected sizes follow from the unscaled meshes: a cube of 1, a capsule 2 tall and 1
    // wide, a cylinder 2 tall, a flat plane of 10 by 10. A cube turned 45 degrees about y needs a
    // box as wide as its diagonal, 1.41421. The capsule turned 90 degrees about z swaps height and
    // width, giving (2, 1, 1).
    const struct {
        eng::MeshKind mesh;
        glm::vec3 position;
        glm::vec3 eulerDegrees;
        glm::vec3 scale;
        glm::vec3 center;
        glm::vec3 size;
    } cases[] = {
        {eng::MeshKind::Cube, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 1, 1}},
        {eng::MeshKind::Cube, {0, 0, 0}, {0, 0, 0}, {2, 0.5f, 4}, {0, 0, 0}, {2, 0.5f, 4}},
        {eng::MeshKind::Cube, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {1.41421f, 1, 1.41421f}},
        {eng::MeshKind::Capsule, {0, 1, 0}, {0, 0, 90}, {1, 1, 1}, {0, 1, 0}, {2, 1, 1}},  // lying on its
                                                                                           // side
        {eng::MeshKind::Cylinder, {0, 0, 0}, {0, 0, 0}, {1, 0.5f, 1}, {0, 0, 0}, {1, 1, 1}},
        {eng::MeshKind::Sphere, {0, 0, 0}, {0, 0, 0}, {3, 3, 3}, {0, 0, 0}, {3, 3, 3}},
        {eng::MeshKind::Plane, {0, 0, 0}, {0, 0, 0}, {2, 1, 1}, {0, 0, 0}, {20, 0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mesh " << static_cast<int>(c.mesh) << " size " << c.size.x);
        eng::SceneObject& object = eng::SceneObject::Create("Mesh");
        eng::MeshRenderer& renderer = object.AddComponent<eng::MeshRenderer>();
        renderer.mesh = c.mesh;
        object.GetNode().SetPosition(c.position);
        object.GetNode().SetEulerAngles(c.eulerDegrees);
        object.GetNode().SetLocalScale(c.scale);
        const eng::Bounds bounds = renderer.WorldBounds();
        ExpectNear(bounds.center, c.center);
        ExpectNear(bounds.Size(), c.size);
    }
}

TEST_F(MeshRendererTest, ChildBoundsIncludeTheParentsTransform) {
    eng::SceneObject& parent = eng::SceneObject::Create("Column");
    parent.GetNode().SetPosition({10, 0, 0});
    parent.GetNode().SetLocalScale({2, 2, 2});
    eng::SceneObject& brick = eng::SceneObject::Create("Brick");
    // The expected size of 2 needs the brick's local scale to stay 1 through the parenting, so
    // that the parent's scale doubles it.
    brick.GetNode().SetParent(&parent.GetNode(), false);
    brick.GetNode().SetLocalPosition({0, 1, 0});
    const eng::Bounds bounds = brick.AddComponent<eng::MeshRenderer>().WorldBounds();
    // The local offset is scaled before the parent's position is added: y = 0 + 2 * 1 = 2, while x
    // stays at the parent's 10.
    ExpectNear(bounds.center, {10, 2, 0});
    ExpectNear(bounds.Size(), {2, 2, 2});
}

}  // namespace

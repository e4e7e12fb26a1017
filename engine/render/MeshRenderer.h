#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"

namespace eng {

// The built-in meshes, centred on their node's origin, in local units:
//   Cube      1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along Y (caps included)
//   Cylinder  diameter 1, height 2 along Y
//   Plane     10 x 10 in XZ, facing +Y, no thickness
enum class MeshKind { Cube, Sphere, Capsule, Cylinder, Plane };

// Draws one built-in mesh with its node's placement.
class MeshRenderer : public Renderer {
public:
    MeshKind mesh = MeshKind::Cube;

    // The mesh's box in its own local space.
    static Bounds LocalBounds(MeshKind mesh);
    // The local box carried through the node's full transform (scale included), then boxed again.
    Bounds WorldBounds() const override;
};

}  // namespace eng

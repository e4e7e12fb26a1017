#pragma once

#include <glm/glm.hpp>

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

    // Where it is drawn, in world space: where a running animator above it posed it this frame, else
    // its node's placement. Valid until its node or the pose next changes.
    const glm::mat4& DrawMatrix() const;
    // Set by the animation's posing after the game's late updates, and cleared when no animator
    // poses it; a pose is drawn only, the node keeps its placement.
    void SetPose(const glm::mat4& worldMatrix);
    void ClearPose() { _posed = false; }

protected:
    void OnCreate() override;

private:
    glm::mat4 _pose{1.0f};
    bool _posed = false;
};

}  // namespace eng

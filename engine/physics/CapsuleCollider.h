#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace eng {

struct CapsuleColliderSettings {
    glm::vec3 center{0.0f};  // in the node's local space, world units before its scale
    float radius = 0.5f;     // scaled by the larger of the node's x and z scale
    float height = 2.0f;     // end to end, caps included, along the node's local y (scaled by its y scale)
    bool isTrigger = false;
};

// A capsule standing along its node's local y axis; shorter than its diameter it is a ball.
class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(const CapsuleColliderSettings& settings = {});

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

private:
    float _radius;
    float _height;
};

}  // namespace eng

#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace eng {

struct SphereColliderSettings {
    glm::vec3 center{0.0f};  // in the node's local space, world units before its scale
    float radius = 0.5f;     // world units before the node's scale (its largest axis applies)
    bool isTrigger = false;
};

// A ball.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(const SphereColliderSettings& settings = {});

    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

private:
    float _radius;
};

}  // namespace eng

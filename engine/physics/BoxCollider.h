#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace eng {

struct BoxColliderSettings {
    glm::vec3 center{0.0f};  // in the node's local space, world units before its scale
    glm::vec3 size{1.0f};    // full edge lengths along the node's local axes
    bool isTrigger = false;
};

// A box aligned with its node.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const BoxColliderSettings& settings = {});

    glm::vec3 Size() const { return _size; }
    void SetSize(glm::vec3 size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

private:
    glm::vec3 _size;
};

}  // namespace eng

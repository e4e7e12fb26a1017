#pragma once

#include "engine/core/Ref.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

namespace game {

// Declared for objects that expose their physics parts; no class of the game implements it.
class IPhysicObj {
public:
    virtual ~IPhysicObj() = default;
    virtual eng::Ref<eng::Rigidbody> Rb() const = 0;
    virtual void SetRb(eng::Ref<eng::Rigidbody> rb) = 0;
    virtual eng::Ref<eng::Collider> Col() const = 0;
    virtual void SetCol(eng::Ref<eng::Collider> col) = 0;
};

}  // namespace game

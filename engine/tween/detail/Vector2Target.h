#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/detail/ITweenTarget.h"

namespace eng {

class Component;

// A 2-vector property of a component, read through `get` when the tween begins and written
// through `set` at every step; the tween stops quietly with the component. Snapping rounds to
// whole units.
class Vector2Target : public ITweenTarget {
public:
    Vector2Target(Component& owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                  glm::vec2 target);

    bool IsAlive() const override { return static_cast<bool>(_owner); }
    void Begin() override;
    void Apply(float progress, float eased, bool snapping) override;

private:
    Ref<Component> _owner;
    std::function<glm::vec2()> _get;
    std::function<void(glm::vec2)> _set;
    glm::vec2 _start{0.0f};
    glm::vec2 _target;
};

}  // namespace eng

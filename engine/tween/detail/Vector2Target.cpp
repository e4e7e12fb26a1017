#include "engine/tween/detail/Vector2Target.h"

#include <utility>

#include <glm/common.hpp>

#include "engine/core/Component.h"
#include "engine/tween/detail/Easing.h"

namespace eng {

Vector2Target::Vector2Target(Component& owner, std::function<glm::vec2()> get,
                             std::function<void(glm::vec2)> set, glm::vec2 target)
    : _owner(owner), _get(std::move(get)), _set(std::move(set)), _target(target) {}

void Vector2Target::Begin() {
    _start = _get();
}

void Vector2Target::Apply(float /*progress*/, float eased, bool snapping) {
    const glm::vec2 position = Easing::Blend(_start, _target, eased);
    _set(snapping ? glm::round(position) : position);
}

}  // namespace eng

#include "engine/tween/detail/RotationShakeTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Euler.h"
#include "engine/math/Rotation.h"

namespace eng {
namespace {

// `direction` turned by up to `maxDegrees` about a random axis across it.
glm::vec3 Deviate(glm::vec3 direction, float maxDegrees) {
    const glm::vec3 axis = glm::cross(direction, Random::OnUnitSphere());
    return Rotation::AngleAxis(Random::Range(-maxDegrees, maxDegrees), axis) * direction;
}

}  // namespace

RotationShakeTarget::RotationShakeTarget(Node& node, const ShakeSettings& settings)
    : _owner(node.Owner()), _settings(settings) {}

void RotationShakeTarget::Begin() {
    _start = _owner->GetNode().LocalRotation();
    const int count =
        std::max(1, static_cast<int>(std::lround(_settings.vibrato * _settings.durationSeconds)));
    _swings.assign(static_cast<size_t>(count) + 1, glm::vec3(0.0f));
    glm::vec3 direction = Random::OnUnitSphere();
    for (int i = 1; i < count; ++i) {
        const float fade =
            _settings.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        _swings[static_cast<size_t>(i)] = direction * (_settings.strengthDegrees * fade);
        // Each swing heads roughly back the way the last one came, so the shake stays around the start.
        direction = Deviate(-direction, _settings.randomnessDegrees);
    }
}

void RotationShakeTarget::Apply(float /*progress*/, float eased, bool snapping) {
    const float position = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(_swings.size() - 1);
    const size_t from = std::min(static_cast<size_t>(position), _swings.size() - 2);
    glm::vec3 offset = glm::mix(_swings[from], _swings[from + 1], position - static_cast<float>(from));
    if (snapping)
        offset = glm::round(offset);
    _owner->GetNode().SetLocalRotation(_start * Euler::ToQuaternion(offset));
}

}  // namespace eng

/*
 * Blends a rectangle's anchored position from where it stood at Begin to a fixed target, so Begin
 * has to run before Apply.
 */
#include "engine/tween/AnchorMoveTarget.h"

#include <glm/common.hpp>

#include "engine/tween/Easing.h"

namespace eng {

AnchorMoveTarget::AnchorMoveTarget(RectTransform& rect, glm::vec2 target) : _rect(rect), _target(target) {}

void AnchorMoveTarget::Begin() {
    _start = _rect->AnchoredPosition();
}

void AnchorMoveTarget::Apply(float /*progress*/, float eased, bool snapping) {
    const glm::vec2 position = Easing::Blend(_start, _target, eased);
    // Rounding follows the blend, so a fractional target is rounded too.
    _rect->SetAnchoredPosition(snapping ? glm::round(position) : position);
}

}  // namespace eng

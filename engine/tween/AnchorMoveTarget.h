/*
 * Declares a tween target that takes its start from the rectangle when the tween begins, not when
 * the target is built.
 */
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/ITweenTarget.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// Moves a UI rectangle's anchored position.
class AnchorMoveTarget : public ITweenTarget {
public:
    AnchorMoveTarget(RectTransform& rect, glm::vec2 target);

    bool IsAlive() const override { return static_cast<bool>(_rect); }
    void Begin() override;
    void Apply(float progress, float eased, bool snapping) override;

private:
    Ref<RectTransform> _rect;
    // Holds zero until Begin fills it.
    glm::vec2 _start{0.0f};
    glm::vec2 _target;
};

}  // namespace eng

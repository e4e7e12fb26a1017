#include "engine/ui/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Tween UiTweens::AnchorMove(RectTransform& rect, glm::vec2 target, float durationSeconds) {
    // Checked references: a callback of the tween may destroy the rectangle between two steps.
    const Ref<RectTransform> checked(rect);
    return Tweens::Vector2(
        rect, "AnchorMove", [checked] { return checked->AnchoredPosition(); },
        [checked](glm::vec2 position) { checked->SetAnchoredPosition(position); }, target, durationSeconds);
}

}  // namespace eng

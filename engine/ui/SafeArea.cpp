#include "engine/ui/SafeArea.h"

#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"

namespace eng {

void SafeArea::Apply() {
    const int width = Screen::Width();
    const int height = Screen::Height();
    const ScreenInsets insets = Screen::SafeAreaInsets();
    if (width == _appliedWidth && height == _appliedHeight && insets == _appliedInsets)
        return;
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (!rect)
        return;
    _appliedWidth = width;
    _appliedHeight = height;
    _appliedInsets = insets;
    // As fractions of the canvas, which covers the screen whatever its scale.
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    rect->SetAnchorMin(glm::vec2(static_cast<float>(insets.left), static_cast<float>(insets.bottom)) / size);
    rect->SetAnchorMax(glm::vec2(1.0f) -
                       glm::vec2(static_cast<float>(insets.right), static_cast<float>(insets.top)) / size);
    rect->SetSizeDelta(glm::vec2(0.0f));
    rect->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace eng

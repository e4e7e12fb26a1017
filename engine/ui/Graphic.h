#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class RectTransform;

// Something a canvas draws over its element's rectangle. A raycast target is found by the
// event system's hit test while its component is enabled and its object active; a disabled
// graphic is neither drawn nor hit.
class Graphic : public Component {
public:
    glm::vec4 Color() const { return _color; }  // linear RGBA
    void SetColor(glm::vec4 color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The rectangle this graphic fills; absent when its object has none.
    Ref<RectTransform> GetRectTransform() const;

protected:
    Graphic() = default;

private:
    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;
};

}  // namespace eng

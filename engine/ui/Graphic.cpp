/*
 * Looks up a graphic's rectangle on its own object, afresh each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace eng {

Ref<RectTransform> Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace eng
